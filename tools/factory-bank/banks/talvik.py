"""Talvik Factory: the instrument's own bank, 171 presets.

Codes: the letter is the bank half (A the core sounds, B their relatives), the
first digit the family (1 basses, 2 leads, 3 pads, 4 strings and brass, 5 keys
and organs, 6 plucks and bells, 7 chord, strum and arpeggio patches, 8 effects
and textures), the second digit the place in the family. Two presets that
share a code are a pair: the second is a take on the first. Six signature
presets carry a title alone.

A family line sets what its sounds have in common; every preset line states
only what it changes from that. "vca_level" and "master" are set so that a
held chord of every preset sits near the common level of the banks (see levels.py).
"""

from patchbook import Bank

BANK = Bank("Talvik Factory")

# --- 1: basses, played mono an octave down ---------------------------------
bass = BANK.category(
    "bass", range=1, mono=1, chorus=0, env_a=0, env_d=52, env_s=50, env_r=18,
    vcf_freq=46, vcf_res=28, vcf_env=38, vcf_kybd=48, dco_sub=50,
    vca_level=116, master=114)
bass("A-11 Basalt Floor")
bass("A-11 Basalt Grit", satch=40, vcf_res=40, master=95)
bass("A-12 Rubber Step", wave_saw=0, wave_pulse=1, dco_pwm=20, vcf_env=55, env_d=40, env_s=20, vcf_res=60, master=122)
bass("A-12 Rubber Snap", wave_saw=0, wave_pulse=1, dco_pwm=24, vcf_env=62, env_d=32, env_s=24, vcf_res=75, vcf_freq=40)
bass("A-13 Deep Shelf", range=0, dco_sub=0, hpf=0, vcf_freq=40, vcf_env=20, env_s=90, master=87)
bass("A-14 Tar Pit", wave_pulse=1, pwm_src=0, lfo_rate=20, dco_pwm=60, vcf_freq=42, satch=25, master=117)
bass("A-14 Tar Sling", wave_pulse=1, pwm_src=0, lfo_rate=26, dco_pwm=70, vcf_freq=44, porta=40, satch=18, master=122)
bass("A-15 Quarry Thump", vca_mode=1, vcf_env=14, vcf_freq=44, dco_sub=100, env_r=10, master=92)
bass("A-16 Fuse Wire", vcf_res=95, vcf_env=70, env_d=36, env_s=10, vcf_freq=30, env_r=24, master=127, vca_level=127)
bass("A-16 Fuse Box", vcf_res=100, vcf_env=58, env_d=44, env_s=16, vcf_freq=34, satch=30, wave_pulse=1, dco_pwm=10)
bass("A-17 Ground Swell", env_a=22, vcf_env=20, env_s=110, env_r=40, chorus=1, vcf_res=12, master=95)
bass("A-18 Ironclad", satch=70, wave_pulse=1, dco_pwm=30, vcf_freq=52, master=98)
bass("A-18 Ironclad Hush", satch=35, vcf_freq=44, vcf_env=26, master=104)
bass("B-11 Glide Pilot", porta=50, vcf_freq=50, env_s=80)
bass("B-11 Glide Pilot Low", porta=70, vcf_freq=44, dco_sub=80, env_s=90, master=104)
bass("B-12 Sub Marine", wave_saw=0, dco_sub=127, vcf_freq=40, vcf_env=10, env_s=110, vcf_res=0, master=99)
bass("B-12 Sub Lantern", wave_saw=0, dco_sub=110, dco_noise=10, vcf_freq=52, vcf_env=24, env_s=90, master=94)
bass("B-13 Chrome Funk", wave_saw=0, wave_pulse=1, dco_pwm=50, vcf_env=60, env_d=38, env_s=30, vcf_res=50, hpf=2, vca_level=127, master=127)
bass("B-14 Velvet Ledger", vcf_freq=56, vcf_env=16, env_s=110, chorus=1, vcf_res=10, env_r=30, master=93)
bass("B-14 Velvet Ledger Dark", vcf_freq=48, vcf_env=14, env_s=110, chorus=1, vcf_res=14, env_r=30, master=94)
bass("B-15 Acid Line", vcf_res=110, vcf_env=66, env_d=44, env_s=0, vcf_freq=32, porta=20, satch=30, dco_sub=0)
bass("B-15 Acid Rain", vcf_res=104, vcf_env=60, env_d=50, env_s=10, vcf_freq=36, porta=24, dco_sub=0, wave_pulse=1, del_mix=30, del_time=64, master=127, vca_level=127)
bass("B-16 Octave Runner", range=2, dco_sub=127, vcf_freq=54, vcf_env=30, master=103)
bass("Undertow", wave_saw=0, wave_pulse=1, dco_pwm=0, dco_sub=90, vcf_freq=38, vcf_lfo=20, lfo_rate=24, vcf_env=12, env_s=100, hpf=0, master=70)

# --- 2: leads, mono with glide, delayed vibrato and a little space ----------
lead = BANK.category(
    "lead", mono=1, chorus=0, env_a=2, env_d=60, env_s=100, env_r=30,
    vcf_freq=80, vcf_env=20, vcf_res=30, vcf_kybd=80, porta=16,
    lfo_rate=50, lfo_delay=72, dco_lfo=6,
    del_mix=20, del_time=70, del_fb=40, rev_mix=20, vca_level=118, master=118)
lead("A-21 Copper Wire")
lead("A-21 Copper Filament", vcf_res=60, vcf_env=34, vcf_freq=74)
lead("A-22 Hollow Reed", wave_saw=0, wave_pulse=1, dco_pwm=0, vcf_freq=70, master=97)
lead("A-22 Hollow Reed Soft", wave_saw=0, wave_pulse=1, dco_pwm=0, vcf_freq=64, env_a=20, vcf_env=10, master=96)
lead("A-23 Thin Sparrow", wave_saw=0, wave_pulse=1, dco_pwm=90, hpf=2, range=2, vcf_freq=88)
lead("A-24 Solar Flare", wave_pulse=1, dco_pwm=20, satch=60, vcf_freq=76, master=96)
lead("A-24 Solar Wind", wave_pulse=1, pwm_src=0, dco_pwm=70, satch=30, dco_lfo=12)
lead("A-25 Whistle Post", wave_saw=0, wave_pulse=1, dco_pwm=0, vcf_freq=60, vcf_res=60, vcf_kybd=127, vcf_env=6, dco_noise=12, master=94)
lead("A-25 Whistle Post Airy", wave_saw=0, wave_pulse=1, dco_pwm=0, vcf_freq=62, vcf_res=56, vcf_kybd=127, vcf_env=6, dco_noise=28, env_a=14, master=94)
lead("A-26 Mercury Glide", porta=60, vcf_freq=84, dco_lfo=4, lfo_delay=90)
lead("A-27 Razor Choir", wave_pulse=1, pwm_src=0, dco_pwm=80, lfo_rate=36, chorus=2, vcf_freq=86)
lead("A-27 Razor Choir Wide", wave_pulse=1, pwm_src=0, dco_pwm=90, lfo_rate=30, chorus=2, vcf_freq=82, rev_mix=40)
lead("A-28 Howler", vcf_res=115, vcf_env=40, vcf_freq=62, satch=50, master=90)
lead("A-28 Howler Muzzled", vcf_res=100, vcf_env=30, vcf_freq=58, satch=24, master=100)
lead("B-21 Iris Lead", wave_saw=0, wave_pulse=1, pwm_src=0, dco_pwm=60, lfo_rate=44, vcf_freq=78, master=101)
lead("B-21 Iris Lead Bright", wave_saw=0, wave_pulse=1, pwm_src=0, dco_pwm=64, lfo_rate=48, vcf_freq=92, hpf=2, master=107)
lead("B-22 Glass Needle", range=2, wave_saw=0, wave_pulse=1, dco_pwm=86, hpf=3, vcf_freq=96)
lead("B-23 Dust Devil", dco_noise=40, vcf_lfo=30, lfo_rate=60, vcf_freq=72, vcf_res=50)
lead("B-23 Dust Devil Slow", dco_noise=46, vcf_lfo=40, lfo_rate=28, vcf_freq=68, vcf_res=56, env_a=30)
lead("B-24 Sine Ghost", vcf_freq=56, vcf_kybd=127, vcf_res=0, vcf_env=0, wave_pulse=1, dco_pwm=0, wave_saw=0, master=104)
lead("B-25 Prism Scream", vcf_res=100, satch=80, vcf_freq=70, vcf_env=44, del_mix=36, master=90)
lead("Lodestar", wave_pulse=1, dco_pwm=10, dco_sub=40, vcf_freq=76, vcf_res=44, porta=30, dco_lfo=10, lfo_delay=96, del_mix=30, rev_mix=36, master=127, vca_level=120)

# --- 3: pads, slow and wide, played as chords ------------------------------
pad = BANK.category(
    "pad", env_a=60, env_d=80, env_s=100, env_r=80, vcf_freq=74, vcf_env=12,
    vcf_res=14, chorus=2, strum=1, lfo_rate=30, rev_mix=40, rev_size=90, rev_time=80,
    vca_level=110, master=110)
pad("A-31 Northern Loft")
pad("A-31 Northern Loft Dim", vcf_freq=66, rev_mix=56)
pad("A-32 Amber Haze", wave_pulse=1, pwm_src=0, dco_pwm=70, lfo_rate=22, master=120)
pad("A-32 Amber Haze Slow", wave_pulse=1, pwm_src=0, dco_pwm=76, lfo_rate=16, env_a=90, env_r=96, master=123)
pad("A-33 Tidal Glass", vcf_lfo=24, lfo_rate=14, vcf_res=40, vcf_freq=70)
pad("A-33 Tidal Glass Deep", vcf_lfo=30, lfo_rate=10, vcf_res=46, vcf_freq=62, range=0)
pad("A-34 Lantern Field", wave_saw=0, wave_pulse=1, dco_pwm=0, vcf_freq=68, dco_sub=30, master=88)
pad("A-34 Lantern Field Wide", wave_saw=0, wave_pulse=1, dco_pwm=20, vcf_freq=70, spread=4, rev_mix=60, master=91)
pad("A-35 Cloud Ladder", vcf_env=30, env_d=100, env_s=70, vcf_freq=60)
pad("A-35 Cloud Ladder Up", vcf_env=40, vcf_pol=0, env_a=96, env_d=112, env_s=60, vcf_freq=56)
pad("A-36 Morning Static", dco_noise=30, vcf_freq=72, vcf_res=30)
pad("A-36 Morning Static Thaw", dco_noise=40, vcf_freq=64, vcf_res=34, vcf_lfo=16, lfo_rate=12)
pad("A-37 Warm Ember", vcf_freq=62, dco_sub=40, rev_mix=30, hpf=0, master=90)
pad("A-37 Warm Ember Glow", vcf_freq=66, dco_sub=30, satch=20, rev_mix=30, master=100)
pad("A-38 Slow Orbit", wave_pulse=1, pwm_src=0, dco_pwm=100, lfo_rate=6, vcf_lfo=12, master=121)
pad("B-31 Silk Drift", env_a=80, vcf_freq=78, chorus=1, rev_mix=50)
pad("B-31 Silk Drift Dark", env_a=80, vcf_freq=64, chorus=1, rev_mix=50, vcf_res=24)
pad("B-32 Frost Vault", hpf=2, vcf_freq=86, vcf_res=30, rev_mix=70, rev_size=110, vca_level=116)
pad("B-32 Frost Vault Cold", hpf=3, vcf_freq=90, vcf_res=36, rev_mix=76, rev_size=116, vca_level=124, master=110)
pad("B-33 Cathedral Air", dco_noise=20, range=2, hpf=2, rev_mix=90, rev_size=124, rev_time=110, env_a=100, vca_level=118)
pad("B-34 Velvet Horizon", vcf_freq=70, vcf_env=20, vcf_pol=1, env_d=96, env_s=80, spread=3)
pad("B-34 Velvet Horizon Low", vcf_freq=64, vcf_env=20, vcf_pol=1, env_d=96, env_s=80, spread=3, range=0, master=121)
pad("B-35 Pulse Meadow", wave_saw=0, wave_pulse=1, pwm_src=0, dco_pwm=90, lfo_rate=34, vcf_freq=76, master=94)
pad("B-35 Pulse Meadow Bright", wave_saw=0, wave_pulse=1, pwm_src=0, dco_pwm=96, lfo_rate=40, vcf_freq=88, hpf=2, vca_level=116, master=96)
pad("B-36 Sunken Choir", vcf_freq=58, vcf_res=60, vcf_lfo=10, lfo_rate=8, del_mix=20, del_time=100, rev_mix=60)
pad("Evensong", wave_pulse=1, pwm_src=0, dco_pwm=60, lfo_rate=20, env_a=76, vcf_freq=72, vcf_res=20, del_mix=24, del_time=90, del_fb=60, rev_mix=56, rev_size=110, master=126)

# --- 4: strings and brass, ensemble sounds for chords ----------------------
strings = BANK.category(
    "strings", env_a=40, env_d=70, env_s=110, env_r=60, vcf_freq=80, vcf_env=10,
    vcf_res=10, chorus=2, hpf=2, strum=1, rev_mix=30, rev_size=80,
    vca_level=116, master=114)
strings("A-41 Silver Section", master=104)
strings("A-41 Silver Section Soft", vcf_freq=72, env_a=56, master=105)
strings("A-42 Bowed Linen", wave_pulse=1, pwm_src=0, dco_pwm=50, lfo_rate=40, vcf_freq=76)
strings("A-42 Bowed Linen Close", wave_pulse=1, pwm_src=0, dco_pwm=50, lfo_rate=40, vcf_freq=70, rev_mix=10, hpf=1, vca_level=108)
strings("A-43 Ensemble Dusk", vcf_freq=68, dco_lfo=1, lfo_rate=56, lfo_delay=60, env_a=50, hpf=1, vca_level=108)
strings("A-44 Tremolo Lake", vcf_lfo=40, lfo_rate=80, vcf_freq=74, env_a=30, master=104)
strings("A-45 Viola Smoke", range=0, vcf_freq=66, hpf=1, env_a=48, vca_level=108)
strings("A-45 Viola Smoke Far", range=0, vcf_freq=62, hpf=1, env_a=60, rev_mix=60, rev_size=110, vca_level=108)
strings("A-46 Quartet Glow", chorus=1, vcf_freq=84, env_a=34, vcf_env=18, env_d=60, env_s=100, master=105)
brass = strings.variant(
    "brass", env_a=8, vcf_env=36, env_d=56, env_s=90, env_r=30, vcf_freq=62,
    vcf_res=20, chorus=1, hpf=1, rev_mix=20, vca_level=108, master=110)
brass("A-47 Bright Fanfare")
brass("A-47 Bright Fanfare Soft", vcf_env=26, vcf_freq=58, env_a=14)
brass("A-48 Velvet Horns", vcf_freq=54, vcf_env=30, env_a=16, chorus=2)
brass("A-48 Velvet Horns Blown", vcf_freq=56, vcf_env=40, env_a=12, chorus=2, satch=20, master=104)
brass("B-41 Brass Spire", wave_pulse=1, dco_pwm=20, vcf_freq=60, vcf_env=42, master=119)
brass("B-41 Brass Spire Stab", wave_pulse=1, dco_pwm=20, vcf_freq=58, vcf_env=48, env_a=2, env_d=40, env_s=40, strum=1, master=127, vca_level=117)
brass("B-42 Muted Bugle", wave_saw=0, wave_pulse=1, dco_pwm=60, vcf_freq=54, vcf_env=30, hpf=2, vca_level=118, master=93)
brass("B-43 Horn Ridge", range=0, vcf_freq=58, vcf_env=34, env_a=12)
brass("B-43 Horn Ridge Swell", range=0, vcf_freq=50, vcf_env=44, env_a=60, env_d=80, env_s=100)
brass("B-44 Tuba Pillar", range=0, mono=1, vcf_freq=48, vcf_env=30, dco_sub=40, chorus=0, master=121)
brass("B-45 Brass Sunrise", env_a=70, vcf_env=50, env_d=90, env_s=100, vcf_freq=50, rev_mix=40)

# --- 5: keys and organs ----------------------------------------------------
keys = BANK.category(
    "keys", env_a=0, env_d=70, env_s=40, env_r=36, vcf_freq=72, vcf_env=30,
    vcf_kybd=90, vcf_res=10, chorus=1, strum=1, vca_level=114, master=112)
keys("A-51 Tine Parlor", wave_pulse=1, dco_pwm=60, wave_saw=0, dco_sub=30, vcf_freq=66, vcf_env=34, master=98)
keys("A-51 Tine Parlor Warm", wave_pulse=1, dco_pwm=56, wave_saw=0, dco_sub=40, vcf_freq=60, vcf_env=28, chorus=2, master=97)
keys("A-52 Felt Upright", vcf_freq=64, env_d=76, env_s=30, vcf_env=40)
keys("A-52 Felt Upright Dark", vcf_freq=56, env_d=76, env_s=30, vcf_env=36, hpf=0, master=93)
organ = keys.variant("organ", vca_mode=1, env_r=20, vcf_env=0, vcf_freq=84, vcf_kybd=64, chorus=2,
                     vca_level=104, master=106)
organ("A-53 Reed Organ", wave_saw=0, wave_pulse=1, dco_pwm=0, vcf_freq=76, master=80)
organ("A-54 Drawbar Dust", wave_pulse=1, dco_pwm=0, dco_sub=60, vcf_freq=88)
organ("A-54 Drawbar Dust Fast", wave_pulse=1, dco_pwm=0, dco_sub=60, vcf_freq=88, vcf_lfo=10, lfo_rate=90)
keys("A-55 Clav Wire", wave_saw=0, wave_pulse=1, dco_pwm=96, hpf=2, vcf_res=40, vcf_env=44, env_d=50, env_s=20, vcf_freq=64, vca_level=124, master=118)
keys("A-56 Glass Keys", range=2, hpf=3, vcf_freq=80, env_d=80, env_s=30, vca_level=126, master=104)
keys("A-56 Glass Keys Dim", range=2, hpf=2, vcf_freq=70, env_d=80, env_s=30, chorus=2, vca_level=122, master=102)
keys("A-57 Honey Reeds", wave_saw=0, wave_pulse=1, dco_pwm=30, vcf_freq=62, vcf_res=30, vcf_env=36, env_d=72, env_s=50, satch=16, master=85)
organ("A-58 Harmonium Mist", wave_pulse=1, dco_pwm=40, vcf_freq=70, dco_noise=8, env_a=20, vca_mode=0, env_s=127, rev_mix=30, master=119)
keys("B-51 Soft Hammers", vcf_freq=60, vcf_env=46, env_d=64, env_s=36, vcf_res=18)
keys("B-51 Soft Hammers Long", vcf_freq=60, vcf_env=46, env_d=90, env_s=30, env_r=60, vcf_res=18, rev_mix=30)
organ("B-52 Chapel Pipes", wave_saw=0, wave_pulse=1, dco_pwm=0, range=0, dco_sub=0, vcf_freq=80, rev_mix=60, rev_size=110, env_a=16, vca_mode=0, env_s=127, master=92)
keys("B-53 Toy Piano", range=2, wave_saw=0, wave_pulse=1, dco_pwm=30, env_d=50, env_s=10, hpf=2, vcf_freq=76, vca_level=127, master=92)
keys("B-54 Satin Keys", wave_pulse=1, pwm_src=0, dco_pwm=60, lfo_rate=30, vcf_freq=68, env_s=60, chorus=2)
organ("B-55 Drive Organ", wave_pulse=1, dco_pwm=0, dco_sub=40, satch=56, vcf_freq=80, chorus=1, master=86)
organ("B-55 Drive Organ Hot", wave_pulse=1, dco_pwm=0, dco_sub=40, satch=90, vcf_freq=84, chorus=1, master=80)
keys("Parlour Lamp", wave_pulse=1, dco_pwm=50, vcf_freq=66, vcf_env=32, env_d=80, env_s=44, chorus=2, del_mix=16, rev_mix=24, master=122)

# --- 6: plucks and bells, echoes behind them -------------------------------
pluck = BANK.category(
    "pluck", env_a=0, env_d=62, env_s=24, env_r=50, vcf_freq=60, vcf_env=50,
    vcf_res=24, vcf_kybd=80, chorus=1, strum=4, del_mix=24, del_time=64, del_fb=40,
    rev_mix=20, vca_level=122, master=118)
pluck("A-61 Harp Filament")
pluck("A-61 Harp Filament Long", env_d=80, env_r=70, rev_mix=40, master=109)
pluck("A-62 Koto Rain", wave_saw=0, wave_pulse=1, dco_pwm=80, hpf=2, vcf_env=40, vcf_res=40, master=113)
pluck("A-63 Marimba Dock", wave_saw=0, wave_pulse=1, dco_pwm=0, vcf_res=60, vcf_env=30, vcf_freq=54, env_d=56, env_s=16, del_mix=0, master=89)
pluck("A-63 Marimba Dock Wet", wave_saw=0, wave_pulse=1, dco_pwm=0, vcf_res=60, vcf_env=30, vcf_freq=54, env_d=56, env_s=16, del_mix=40, rev_mix=40, master=95)
bell = pluck.variant("bell", range=2, hpf=2, vcf_freq=78, vcf_env=20, vcf_res=70, env_d=90, env_s=20, env_r=80, rev_mix=40)
bell("A-64 Crystal Bell", master=109)
bell("A-64 Crystal Bell Cold", hpf=3, vcf_res=80, vcf_freq=82, master=106)
pluck("A-65 Kalimba Stone", wave_saw=0, wave_pulse=1, dco_pwm=0, vcf_freq=50, vcf_env=36, vcf_res=50, env_d=54, env_s=10, hpf=2, vca_level=127, master=94)
pluck("A-66 Nylon Pick", vcf_freq=56, vcf_env=44, vcf_res=10, env_d=70, env_s=20, chorus=0)
pluck("A-66 Nylon Pick Soft", vcf_freq=52, vcf_env=36, vcf_res=10, env_d=70, env_s=20, chorus=2, master=108)
bell("A-67 Icicle Drop", wave_saw=0, wave_pulse=1, dco_pwm=70, hpf=3, del_mix=40, del_time=40, master=104)
pluck("A-68 Dulcimer Lane", wave_pulse=1, dco_pwm=90, vcf_freq=66, vcf_res=36, env_d=72, env_s=20, strum=2, master=127)
pluck("B-61 Pizzicato Hall", vcf_freq=58, vcf_env=30, env_d=48, env_s=10, env_r=40, rev_mix=50, rev_size=100, del_mix=0, strum=2, hpf=2)
pluck("B-61 Pizzicato Hall Dry", vcf_freq=58, vcf_env=30, env_d=48, env_s=10, env_r=30, rev_mix=10, del_mix=0, strum=2, hpf=2)
bell("B-62 Music Box Ghost", wave_saw=0, wave_pulse=1, dco_pwm=0, vcf_res=40, vcf_freq=86, env_d=84, del_mix=30, master=92)
pluck("B-63 Steel Drum Haze", wave_saw=0, wave_pulse=1, dco_pwm=30, vcf_res=90, vcf_env=20, vcf_freq=62, env_d=58, env_s=20, chorus=2, master=92)
pluck("B-64 Pluck Echo", del_mix=56, del_fb=70, del_time=76, env_d=50, env_s=16)
pluck("B-64 Pluck Echo Long", del_mix=60, del_fb=90, del_time=89, env_d=56, env_s=16, rev_mix=30)
bell("B-65 Gamelan Shade", range=1, vcf_res=96, vcf_freq=70, env_d=96, chorus=2, master=103)
pluck("B-66 Plectrum Gold", wave_pulse=1, dco_pwm=40, vcf_freq=62, vcf_env=56, vcf_res=30, env_d=60, env_s=30, satch=16)

# --- 7: chord, strum and arpeggio patches, made for key mode ---------------
perform = BANK.category(
    "perform", env_a=0, env_d=60, env_s=60, env_r=48, vcf_freq=70, vcf_env=30,
    chorus=1, strum=5, spread=3, rev_mix=24, vca_level=114, master=112)
perform("A-71 House Stab", strum=1, env_d=44, env_s=20, vcf_env=40, vcf_freq=66, spread=2, del_mix=20, del_time=76, master=127, vca_level=116)
perform("A-71 House Stab Wide", strum=1, env_d=44, env_s=20, vcf_env=40, vcf_freq=66, spread=4, chorus=2, del_mix=30, del_time=76, master=127, vca_level=118)
perform("A-72 Strum Harbor", strum=6, sync=0, wave_pulse=1, dco_pwm=70, env_d=72, env_s=30, vcf_res=20, master=127)
perform("A-72 Strum Harbor Slow", strum=9, sync=0, wave_pulse=1, dco_pwm=70, env_d=80, env_s=30, vcf_res=20, rev_mix=40, master=127)
perform("A-73 Guitar Shimmer", strum=3, spread=4, vcf_freq=60, vcf_env=46, env_d=74, env_s=24, chorus=2, del_mix=30, del_time=64)
arp = perform.variant("arp", strum=3, sync=1, env_d=40, env_s=30, env_r=30, vcf_freq=62, vcf_env=44,
                      vcf_res=36, del_mix=30, del_time=76, del_fb=50, spread=2)
arp("A-74 Arp Lattice", master=127, vca_level=116)
arp("A-74 Arp Lattice Dark", vcf_freq=52, vcf_res=50, del_mix=36, master=125)
arp("A-75 Pulse Cascade", strum=1, wave_saw=0, wave_pulse=1, dco_pwm=30, env_d=30, vcf_env=36, del_time=64)
perform("A-76 Folded Chords", smooth=1, invert=0, strum=2, env_d=70, env_s=70, vcf_freq=72)
perform("A-76 Folded Chords High", smooth=1, invert=3, strum=2, env_d=70, env_s=70, vcf_freq=76, hpf=2, vca_level=120)
perform("A-77 Dorian Drift", key_scale=2, env_a=40, env_s=100, env_r=70, chorus=2, rev_mix=50, vcf_lfo=10, lfo_rate=18, strum=4)
perform("A-78 Latch Ritual", plate_hold=1, ext_mode=1, env_a=10, env_s=90, vcf_freq=64, vcf_res=40, rev_mix=40, del_mix=20)
arp("B-71 Sequence Bloom", strum=6, vcf_res=44, env_d=48, master=124)
arp("B-71 Sequence Bloom Wet", strum=6, vcf_res=44, env_d=48, del_mix=50, del_fb=70, rev_mix=50, master=127)
arp("B-72 Triplet Engine", strum=2, vcf_freq=58, vcf_env=50, env_d=36, env_s=10, satch=20, master=127, vca_level=118)
perform("B-73 Harp Sweep", strum=2, sync=0, spread=5, env_d=80, env_s=20, vcf_freq=64, vcf_env=36, rev_mix=44)
organ_chords = perform.variant("organ chords", vca_mode=1, vcf_env=0, vcf_freq=80, chorus=2, ext_mode=1, strum=1,
                               wave_pulse=1, dco_pwm=0, vca_level=104, master=106)
organ_chords("B-74 Gospel Pedal", dco_sub=50, spread=4)
organ_chords("B-74 Gospel Pedal Bright", dco_sub=30, spread=4, vcf_freq=90, hpf=2, vca_level=110, master=116)
perform("B-75 Plate Rider", plate_mode=1, strum=4, env_d=64, env_s=40, vcf_freq=68, wave_pulse=1, dco_pwm=50, master=126)
perform("B-76 Echo Strum", strum=4, del_mix=56, del_fb=64, del_time=89, env_d=64, env_s=30)
perform("B-76 Echo Strum Far", strum=7, del_mix=60, del_fb=80, del_time=102, env_d=64, env_s=30, rev_mix=50, rev_size=100)
arp("Clockwork", strum=4, wave_saw=0, wave_pulse=1, dco_pwm=10, env_d=30, env_s=0, vcf_env=56, vcf_res=56, del_mix=40, del_time=64, vca_level=124, master=118)

# --- 8: effects and textures ------------------------------------------------
fx = BANK.category(
    "fx", env_a=30, env_d=90, env_s=90, env_r=80, chorus=2, rev_mix=50, rev_size=100,
    vca_level=112, master=110)
fx("A-81 Wind Tunnel", wave_saw=0, dco_noise=127, vcf_freq=72, vcf_res=96, vcf_lfo=60, lfo_rate=8, vcf_env=0, vcf_kybd=0, master=127, vca_level=127)
fx("A-82 Laser Pier", vcf_res=122, vcf_env=70, vcf_freq=40, env_a=0, env_d=60, env_s=0, vcf_kybd=127, del_mix=40, del_time=64, master=85)
fx("A-83 Radio Ghost", hpf=3, satch=70, dco_noise=30, vcf_freq=70, vcf_lfo=30, lfo_rate=70, master=94)
fx("A-84 Thunder Well", range=0, wave_saw=0, dco_noise=127, dco_sub=60, hpf=0, vcf_freq=44, vcf_env=30, vcf_res=40, env_a=0, env_d=100, env_s=40, master=82)
fx("A-85 Tape Warp", dco_lfo=30, lfo_rate=10, vcf_freq=68, vcf_lfo=10)
fx("A-86 Singing Filter", vcf_res=118, vcf_lfo=50, lfo_rate=20, vcf_freq=60, vcf_env=0, master=67)
fx("A-87 Alarm Garden", wave_saw=0, wave_pulse=1, dco_pwm=0, dco_lfo=80, lfo_rate=88, sync=0, vcf_freq=76, env_a=0, master=88)
# A ping: the resonance, just short of oscillating, on the saw's second harmonic, so it stays in tune.
fx("A-88 Deep Sonar", vcf_res=120, vcf_freq=59, vcf_env=0, vcf_kybd=127, env_a=0, env_d=56, env_s=0, del_mix=50, del_fb=80, del_time=102, master=58)
fx("B-81 Glass Storm", range=2, hpf=3, dco_noise=60, vcf_res=90, vcf_lfo=70, lfo_rate=100, vcf_freq=84, vca_level=122, master=113)
fx("B-81 Glass Storm Calm", range=2, hpf=3, dco_noise=40, vcf_res=80, vcf_lfo=40, lfo_rate=30, vcf_freq=80, vca_level=122, master=113)
fx("B-82 Rust Engine", range=0, satch=127, dco_noise=50, wave_pulse=1, dco_pwm=100, vcf_lfo=30, lfo_rate=60, vcf_freq=64, master=83)
fx("B-83 Ocean Floor", wave_saw=0, dco_noise=100, dco_sub=60, range=0, vcf_freq=50, vcf_lfo=50, lfo_rate=4, env_a=80, vcf_env=0)
fx("B-83 Ocean Floor Night", wave_saw=0, dco_noise=110, dco_sub=40, range=0, vcf_freq=44, vcf_lfo=56, lfo_rate=2, env_a=96, vcf_env=0, rev_mix=80, master=127, vca_level=124)
fx("B-84 Metal Rain", hpf=3, vcf_res=96, vcf_freq=74, wave_pulse=1, dco_pwm=96, env_a=0, env_d=60, env_s=44, vcf_env=30, del_mix=40, del_time=40, vca_level=124, master=117)
fx("B-85 Orbit Beacon", dco_lfo=100, lfo_rate=20, sync=0, wave_saw=0, wave_pulse=1, dco_pwm=0, vcf_freq=70, del_mix=30, master=92)
fx("B-85 Orbit Beacon Far", dco_lfo=110, lfo_rate=12, sync=0, wave_saw=0, wave_pulse=1, dco_pwm=0, vcf_freq=66, del_mix=50, del_fb=70, rev_mix=80, master=96)
fx("Static Bloom", dco_noise=70, vcf_res=60, vcf_freq=58, vcf_env=50, env_a=112, env_d=112, env_s=60, satch=30, master=104)
