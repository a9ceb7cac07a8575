"""Classic Factory: 128 presets in the manner of the early polyphonic decks.

Plain names without codes, grouped by family as in the Talvik bank. Every
family line sets what its sounds share; every preset line states only its own
changes, its level ("vca_level", "master") included where it differs.
"""

from patchbook import Bank

BANK = Bank("Classic Factory")

# --- basses -----------------------------------------------------------------
bass = BANK.category(
    "bass", range=1, mono=1, chorus=0, env_a=0, env_d=50, env_s=56, env_r=20,
    vcf_freq=44, vcf_res=24, vcf_env=40, vcf_kybd=40, dco_sub=40,
    vca_level=116, master=112)
bass("Round Bottom")
bass("Round Bottom Bright", vcf_freq=52, vcf_env=46)
bass("Cellar Door", wave_saw=0, wave_pulse=1, dco_pwm=0, dco_sub=70, vcf_freq=40, vcf_env=30, master=97)
bass("Plucked Upright", vcf_freq=40, vcf_env=50, env_d=42, env_s=20, vcf_res=10, env_r=30, master=127, vca_level=127)
bass("Rubber Band", vcf_res=70, vcf_env=56, env_d=38, env_s=16, vcf_freq=34, master=127, vca_level=127)
bass("Motor City", wave_saw=0, wave_pulse=1, dco_pwm=36, vcf_env=48, env_d=44, env_s=30, hpf=2, master=127, vca_level=120)
bass("Low Rider", porta=46, vcf_freq=48, env_s=90)
bass("Sub Station", wave_saw=0, dco_sub=127, vcf_freq=46, vcf_env=14, vcf_res=0, env_s=110, master=83)
bass("Squelch Box", vcf_res=108, vcf_env=64, env_d=46, env_s=4, vcf_freq=30, dco_sub=0, porta=16, master=121)
bass("Wooden Thud", vca_mode=1, vcf_freq=40, vcf_env=12, dco_sub=90, vcf_res=30, master=93)
bass("Stepper", wave_pulse=1, dco_pwm=70, vcf_env=36, env_d=36, env_s=40, vcf_res=40, master=127, vca_level=127)
bass("Pulse Bass Ninety", wave_saw=0, wave_pulse=1, pwm_src=0, dco_pwm=60, lfo_rate=30, vcf_freq=46, master=102)
bass("Tube Growl", satch=56, vcf_freq=46, vcf_res=36, dco_sub=60, master=88)
bass("Soft Pedal", env_a=14, vcf_env=16, env_s=110, vcf_freq=48, chorus=1, env_r=40, master=95)
bass("Snap Back", vcf_env=70, env_d=32, env_s=30, vcf_freq=36, vcf_res=50, master=127, vca_level=126)
bass("Fretless Glide", porta=30, vcf_freq=42, vcf_env=30, env_d=60, env_s=70, chorus=1, dco_sub=20, master=103)
bass("Boom Shelf", hpf=0, vcf_freq=38, dco_sub=80, vcf_env=24, env_d=56, env_s=60, master=76)
bass("Double Stop", range=2, dco_sub=110, vcf_freq=50, vcf_env=34, wave_pulse=1, dco_pwm=20)

# --- leads ------------------------------------------------------------------
lead = BANK.category(
    "lead", mono=1, chorus=0, env_a=2, env_d=60, env_s=100, env_r=30,
    vcf_freq=78, vcf_env=24, vcf_res=24, vcf_kybd=80, porta=12,
    lfo_rate=52, lfo_delay=76, dco_lfo=5, del_mix=16, del_time=64, rev_mix=16,
    vca_level=110, master=110)
lead("Saw Solo", master=123)
lead("Square Solo", wave_saw=0, wave_pulse=1, dco_pwm=0, vcf_freq=72)
lead("Fat Unison", wave_pulse=1, dco_pwm=30, dco_sub=50, vcf_freq=70, chorus=1)
lead("Hot Wire", satch=66, vcf_freq=74, vcf_res=40, master=92)
lead("Singing Saw", vcf_res=70, vcf_env=16, vcf_freq=68, dco_lfo=10, lfo_delay=60, master=121)
lead("Flute Stop", wave_saw=0, wave_pulse=1, dco_pwm=0, vcf_freq=58, vcf_kybd=127, vcf_res=50, dco_noise=18, vcf_env=4, env_a=12, master=101)
lead("Pipe Reed", wave_saw=0, wave_pulse=1, dco_pwm=84, vcf_freq=76, hpf=2, master=127)
lead("Portamento King", porta=70, vcf_freq=80, master=123)
lead("Wah Lead", vcf_lfo=50, lfo_rate=44, vcf_res=64, vcf_freq=64, master=121)
lead("Whistler", range=2, wave_saw=0, wave_pulse=1, dco_pwm=0, vcf_freq=66, vcf_res=30, vcf_kybd=127, dco_lfo=8, master=101)
lead("Brass Solo", vcf_freq=58, vcf_env=40, env_a=10, env_d=56, env_s=90, master=124)
lead("Nasal Horn", wave_saw=0, wave_pulse=1, dco_pwm=96, vcf_freq=70, vcf_res=40, hpf=2, master=127, vca_level=119)
lead("Vibrato Queen", dco_lfo=14, lfo_delay=40, lfo_rate=56, vcf_freq=82, master=123)
lead("Bite Lead", vcf_env=50, env_d=40, env_s=70, vcf_freq=62, vcf_res=56, master=127, vca_level=112)
lead("Soft Sine", wave_saw=0, wave_pulse=1, dco_pwm=0, vcf_freq=52, vcf_res=0, vcf_env=0, vcf_kybd=127, master=124)
lead("Screamer", vcf_res=112, satch=90, vcf_freq=66, vcf_env=30, master=85)

# --- pads -------------------------------------------------------------------
pad = BANK.category(
    "pad", env_a=56, env_d=80, env_s=100, env_r=80, vcf_freq=72, vcf_env=10,
    vcf_res=12, chorus=2, strum=1, lfo_rate=28, rev_mix=36, rev_size=86, rev_time=76,
    vca_level=112, master=110)
pad("Warm Poly")
pad("Warm Poly Dark", vcf_freq=62)
pad("Pulse Pad", wave_saw=0, wave_pulse=1, pwm_src=0, dco_pwm=80, lfo_rate=24, master=90)
pad("Dream Wash", env_a=90, env_r=100, rev_mix=70, rev_size=112)
pad("Filter Swell", vcf_env=36, env_a=80, env_d=100, env_s=60, vcf_freq=54)
pad("Sweep Down", vcf_env=30, vcf_pol=1, env_d=96, env_s=40, vcf_freq=80)
pad("Glass Choir", range=2, hpf=2, vcf_res=40, vcf_freq=80, vca_level=118)
pad("Breathing Room", dco_noise=24, vcf_lfo=16, lfo_rate=10, vcf_freq=66)
pad("Hollow Pad", wave_saw=0, wave_pulse=1, dco_pwm=0, vcf_freq=64, dco_sub=30, master=85)
pad("Moving Sky", wave_pulse=1, pwm_src=0, dco_pwm=90, lfo_rate=12, vcf_lfo=14)
pad("Velour", vcf_freq=60, dco_sub=40, chorus=1, hpf=0, master=89)
pad("Soft Landing", env_a=40, env_r=110, vcf_freq=68, rev_mix=50)
pad("Resonant Mist", vcf_res=70, vcf_freq=60, vcf_lfo=20, lfo_rate=16, master=98)
pad("Eighties Sheen", wave_pulse=1, dco_pwm=60, vcf_freq=84, hpf=2, chorus=2, vca_level=118, master=119)
pad("Low Cloud", range=0, vcf_freq=58, env_a=70)
pad("Polar Night", vcf_freq=56, rev_mix=80, rev_size=124, rev_time=110, env_a=96)
pad("Space Organ", vca_mode=1, wave_pulse=1, dco_pwm=0, vcf_freq=76, vcf_env=0, rev_mix=60, del_mix=20, del_time=102)
pad("Golden Hour", wave_pulse=1, pwm_src=0, dco_pwm=50, lfo_rate=18, satch=14, vcf_freq=70, del_mix=16, del_time=89)

# --- strings ----------------------------------------------------------------
strings = BANK.category(
    "strings", env_a=36, env_d=70, env_s=112, env_r=60, vcf_freq=80, vcf_env=8,
    vcf_res=8, chorus=2, hpf=2, strum=1, rev_mix=28, rev_size=80,
    vca_level=116, master=114)
strings("String Machine", master=102)
strings("String Machine Slow", env_a=70, env_r=80, master=103)
strings("Chamber Strings", chorus=1, vcf_freq=76, hpf=1, vca_level=110, master=102)
strings("Violin Section", vcf_freq=86, dco_lfo=1, lfo_delay=70, lfo_rate=58, env_a=30, master=101)
strings("Cello Line", range=0, vcf_freq=66, hpf=1, env_a=30, vca_level=110)
strings("Pulse Strings", wave_saw=0, wave_pulse=1, pwm_src=0, dco_pwm=70, lfo_rate=40, master=86)
strings("Orchestra Hall", rev_mix=70, rev_size=116, rev_time=100, env_a=44)
strings("Tape Strings", vcf_freq=70, dco_lfo=1, lfo_rate=20, satch=12, master=99)
strings("Pizz Section", env_a=0, env_d=48, env_s=0, env_r=36, vcf_env=30, vcf_freq=62, strum=2, vca_level=124)
strings("Bright Ensemble", vcf_freq=94, hpf=3, vca_level=124, master=105)
strings("Soft Strings", vcf_freq=68, env_a=56, hpf=1, vca_level=110, master=104)
strings("Tremolando", vcf_lfo=36, lfo_rate=84, vcf_freq=76, master=102)
strings("Octave Strings", range=2, dco_sub=60, vcf_freq=78, master=95)
strings("Swelling Bows", env_a=90, vcf_env=24, env_d=100, env_s=90, vcf_freq=66)

# --- brass ------------------------------------------------------------------
brass = BANK.category(
    "brass", env_a=8, env_d=56, env_s=90, env_r=30, vcf_freq=60, vcf_env=38,
    vcf_res=18, chorus=1, strum=1, rev_mix=18, vca_level=110, master=110)
brass("Poly Brass")
brass("Poly Brass Soft", vcf_env=28, vcf_freq=56, env_a=16)
brass("Brass Stab", env_a=0, env_d=40, env_s=30, vcf_env=46, master=127)
brass("Horn Section", wave_pulse=1, dco_pwm=16, vcf_freq=58, vcf_env=40)
brass("French Horns", vcf_freq=48, vcf_env=30, env_a=20, chorus=2)
brass("Trumpet Line", mono=1, vcf_freq=62, vcf_env=44, porta=8, dco_lfo=4, lfo_delay=80)
brass("Trombone Slide", mono=1, range=0, porta=36, vcf_freq=54, vcf_env=36)
brass("Synth Brass Swell", env_a=64, vcf_env=48, env_d=90, env_s=100, vcf_freq=50)
brass("Blat Brass", satch=40, vcf_env=50, vcf_res=36, vcf_freq=56, master=89)
brass("Muted Brass", wave_saw=0, wave_pulse=1, dco_pwm=70, hpf=2, vcf_freq=52, vca_level=118, master=96)
brass("Big Band", spread=4, chorus=2, vcf_freq=62, vcf_env=42)
brass("Fanfare Pulse", wave_saw=0, wave_pulse=1, dco_pwm=30, vcf_env=44, vcf_freq=58, master=89)

# --- keys and organs --------------------------------------------------------
keys = BANK.category(
    "keys", env_a=0, env_d=70, env_s=36, env_r=36, vcf_freq=70, vcf_env=30,
    vcf_kybd=90, vcf_res=10, chorus=1, strum=1, vca_level=116, master=112)
keys("Electric Tines", wave_saw=0, wave_pulse=1, dco_pwm=60, dco_sub=30, vcf_freq=64, master=97)
keys("Electric Tines Chorus", wave_saw=0, wave_pulse=1, dco_pwm=60, dco_sub=30, vcf_freq=64, chorus=2, master=97)
keys("Hammer Piano", vcf_freq=62, vcf_env=44, env_d=78, env_s=24)
keys("Honky Hall", vcf_freq=66, vcf_env=40, env_d=72, env_s=24, dco_lfo=1, lfo_rate=80, rev_mix=30)
keys("Clavinet Bite", wave_saw=0, wave_pulse=1, dco_pwm=100, hpf=2, vcf_res=44, env_d=48, env_s=16, vcf_env=46, vca_level=125, master=127)
keys("Harpsichord Court", range=2, wave_pulse=1, dco_pwm=90, hpf=3, env_d=60, env_s=10, vcf_freq=76, vca_level=127, master=127)
keys("Vibes Bar", wave_saw=0, wave_pulse=1, dco_pwm=0, vcf_freq=56, vcf_res=30, env_d=84, env_s=10, vcf_lfo=8, lfo_rate=70, master=84)
keys("Celeste Box", range=2, wave_saw=0, wave_pulse=1, dco_pwm=0, hpf=2, env_d=74, env_s=6, vcf_freq=72, vca_level=126, master=79)
organ = keys.variant("organ", vca_mode=1, env_r=16, vcf_env=0, vcf_freq=82, vcf_kybd=64, chorus=2,
                     vca_level=104, master=106)
organ("Combo Organ", wave_saw=0, wave_pulse=1, dco_pwm=0, vcf_freq=86, master=80)
organ("Rock Organ", wave_pulse=1, dco_pwm=0, dco_sub=50, satch=40, master=88)
organ("Church Stops", wave_saw=0, wave_pulse=1, dco_pwm=0, range=0, rev_mix=60, rev_size=110, vca_mode=0, env_a=20, env_s=127, master=93)
organ("Reed Pump", wave_pulse=1, dco_pwm=50, vcf_freq=68, vca_mode=0, env_a=16, env_s=127, dco_noise=8, master=118)
organ("Percussive Organ", wave_saw=0, wave_pulse=1, dco_pwm=0, vcf_env=24, vca_mode=0, env_d=40, env_s=90, vcf_freq=76, master=86)
organ("Theatre Organ", wave_pulse=1, dco_pwm=0, dco_lfo=1, lfo_rate=60, vcf_freq=80)

# --- plucks and bells -------------------------------------------------------
pluck = BANK.category(
    "pluck", env_a=0, env_d=62, env_s=22, env_r=48, vcf_freq=58, vcf_env=50,
    vcf_res=24, vcf_kybd=80, chorus=1, strum=4, del_mix=20, del_time=64, del_fb=36,
    rev_mix=20, vca_level=118, master=112)
pluck("Poly Pluck")
pluck("Poly Pluck Echo", del_mix=50, del_fb=64)
pluck("Harp Glide", strum=2, sync=0, spread=5, env_d=78, vcf_freq=60)
pluck("Sitar Drone", wave_saw=0, wave_pulse=1, dco_pwm=104, vcf_res=60, hpf=2, env_d=84, env_s=30, vca_level=124, master=127)
pluck("Banjo Pick", wave_pulse=1, dco_pwm=96, hpf=3, env_d=52, env_s=8, vcf_freq=66, vca_level=127, master=126)
pluck("Marimba", wave_saw=0, wave_pulse=1, dco_pwm=0, vcf_freq=50, vcf_res=56, vcf_env=30, env_d=54, env_s=10, del_mix=0, master=91)
bell = pluck.variant("bell", range=2, hpf=2, vcf_freq=76, vcf_env=20, vcf_res=66, env_d=92, env_s=16, env_r=84, rev_mix=44)
bell("Tubular Bell")
bell("Glass Chime", hpf=3, vcf_res=76, master=110)
bell("Bell Pad", env_a=30, env_s=60, chorus=2, master=111)
bell("Temple Gong", range=0, vcf_res=96, vcf_freq=60, env_d=110, dco_noise=10, master=106)
bell("Music Box", wave_saw=0, wave_pulse=1, dco_pwm=0, vcf_res=30, vcf_freq=84, del_mix=24, master=92)
pluck("Guitar Strum", strum=5, sync=0, spread=4, vcf_freq=56, vcf_env=46, env_d=72, env_s=20, vcf_res=12)

# --- chord and arpeggio patches -------------------------------------------
perform = BANK.category(
    "perform", env_a=0, env_d=58, env_s=50, env_r=44, vcf_freq=68, vcf_env=32,
    chorus=1, strum=3, spread=2, rev_mix=22, vca_level=116, master=112)
perform("Club Chord", strum=1, env_d=40, env_s=10, vcf_env=44, del_mix=24, del_time=76, master=127, vca_level=126)
perform("Offbeat Stab", strum=1, env_d=36, env_s=0, vcf_env=50, vcf_res=40, del_mix=30, del_time=64, master=127, vca_level=122)
perform("Lazy Strum", strum=8, sync=0, env_d=76, env_s=30)
perform("Fixed Register", smooth=1, invert=0, strum=2, env_s=70)
arp = perform.variant("arp", env_d=40, env_s=24, env_r=28, vcf_freq=60, vcf_env=44, vcf_res=34,
                      del_mix=28, del_time=76, del_fb=48)
arp("Sixteenth Arp", master=127, vca_level=120)
arp("Triplet Arp", strum=2, vcf_res=46, vcf_freq=56, master=127)
arp("Eighth Note Arp", strum=6, env_d=56, wave_pulse=1, dco_pwm=40, master=127, vca_level=122)
arp("Blip Sequence", strum=1, env_d=24, env_s=0, wave_saw=0, wave_pulse=1, dco_pwm=0, vcf_env=30, vca_level=124, master=118)
perform("Chord Memory", ext_mode=1, plate_hold=1, strum=1, env_s=80, vcf_freq=64, chorus=2, master=103)
perform("Scale Plate", plate_mode=1, strum=3, wave_pulse=1, dco_pwm=60, env_d=66, env_s=30, master=126)

# --- effects ----------------------------------------------------------------
fx = BANK.category(
    "fx", env_a=30, env_d=90, env_s=90, env_r=80, chorus=2, rev_mix=48, rev_size=100,
    vca_level=112, master=110)
fx("Wind Machine", wave_saw=0, dco_noise=127, vcf_freq=70, vcf_res=90, vcf_lfo=50, lfo_rate=6, vcf_env=0, vcf_kybd=0, master=127, vca_level=123)
fx("Surf Wash", wave_saw=0, dco_noise=127, vcf_freq=72, vcf_lfo=60, lfo_rate=3, env_a=70, vcf_res=64, vcf_env=0, master=127, vca_level=127)
fx("Zap Gun", vcf_res=120, vcf_env=90, env_a=0, env_d=44, env_s=0, vcf_freq=30, vcf_kybd=127)
fx("Siren", wave_saw=0, wave_pulse=1, dco_pwm=0, dco_lfo=127, lfo_rate=34, sync=0, env_a=0, vcf_freq=74, master=87)
fx("Helicopter", wave_saw=0, dco_noise=127, vcf_lfo=127, lfo_rate=70, sync=0, vcf_freq=70, vcf_res=80, env_a=0, vcf_env=0, satch=40, master=127, vca_level=127)
fx("Robot Voice", hpf=3, vcf_res=100, vcf_lfo=60, lfo_rate=96, vcf_freq=70, wave_pulse=1, dco_pwm=20, master=127, vca_level=114)
fx("Space Drone", range=0, dco_sub=80, vcf_res=80, vcf_lfo=40, lfo_rate=4, vcf_freq=52, del_mix=40, del_time=114, del_fb=80, master=106)
fx("Warble", dco_lfo=40, lfo_rate=90, sync=0, vcf_freq=70)
fx("Noise Sweep", wave_saw=0, dco_noise=127, vcf_env=70, env_a=100, env_d=112, env_s=0, vcf_freq=30, vcf_res=60, vcf_kybd=0, master=127, vca_level=127)
# The filter sings two octaves above the keys: cutoff and a held envelope offset tuned together.
fx("Self Oscillation", vcf_res=126, wave_saw=0, dco_noise=6, vcf_freq=65, vcf_env=3, env_s=127, vcf_kybd=127, env_a=10, master=80)
fx("Dark Matter", range=0, satch=100, dco_noise=30, vcf_freq=40, vcf_res=70, env_a=60, master=84)
fx("Echo Chamber", env_a=0, env_d=50, env_s=0, vcf_env=40, vcf_freq=60, del_mix=70, del_fb=100, del_time=76, rev_mix=60, master=127)
fx("Ring Bell Sweep", range=2, hpf=3, vcf_res=110, vcf_lfo=40, lfo_rate=24, vcf_freq=80, vca_level=122)
fx("Distant Thunder", range=0, wave_saw=0, dco_noise=127, dco_sub=80, hpf=0, vcf_freq=40, env_a=0, env_d=110, env_s=10, vcf_env=24, rev_mix=80, master=70)
