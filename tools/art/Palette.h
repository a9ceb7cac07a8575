#pragma once

#include <juce_graphics/juce_graphics.h>

// The panel's colours: a dark, warm chassis, cream lettering and the red of the displays.
namespace palette
{
inline const juce::Colour chassis{0xff141211};     // grooves between the section plates
inline const juce::Colour chassisDeep{0xff0b0a09}; // key bed, slot bottoms
inline const juce::Colour plate{0xff2c2724};       // section plate surface
inline const juce::Colour plateLight{0xff3e3732};  // top and left edge of a plate
inline const juce::Colour plateDark{0xff1d1a18};   // bottom and right edge of a plate
inline const juce::Colour plateShade{0xff25211e};  // drop shadows on a plate

inline const juce::Colour cream{0xffe6d9c0}; // section names
inline const juce::Colour label{0xffc4b69d}; // control labels
inline const juce::Colour labelShadow{0xff100e0d};
inline const juce::Colour tick{0xff6e645a};
inline const juce::Colour tickMajor{0xff978a7b};

inline const juce::Colour red{0xffff2b2b};     // the display colour
inline const juce::Colour redRule{0xffc21f1b}; // section rules
inline const juce::Colour redDeep{0xff5a0a0a};
inline const juce::Colour redShadow{0xff3a0d0d};

inline const juce::Colour glass{0xff120808}; // display windows
inline const juce::Colour glassEdge{0xff060404};
inline const juce::Colour glassGlint{0xff1e0e0d};
inline const juce::Colour greyGlass{0xff1b1b1c}; // key root and scale windows
inline const juce::Colour greyGlassGlint{0xff262627};

inline const juce::Colour capFace{0xffbdb5a8}; // fader caps, switch knobs, button faces
inline const juce::Colour capLight{0xffe2dbcf};
inline const juce::Colour capDark{0xff8a8275};
inline const juce::Colour capDeep{0xff5e574e};
inline const juce::Colour outline{0xff0d0b0a};

inline const juce::Colour ledOff{0xff3b1413};
inline const juce::Colour ledOffLight{0xff552221};
inline const juce::Colour ledOn{0xffff2b2b};
inline const juce::Colour ledHot{0xffff9a8a};
inline const juce::Colour ledRim{0xffb3191a};

inline const juce::Colour ivory{0xffebe4d4}; // white keys
inline const juce::Colour ivoryLight{0xfff8f4ea};
inline const juce::Colour ivoryShade{0xffcbc2b0};
inline const juce::Colour ivoryLip{0xffd6cdba};
inline const juce::Colour ivoryEdge{0xff9d9482};
inline const juce::Colour rose{0xffefd2c6}; // white keys of the modifier octave
inline const juce::Colour roseLight{0xfffae6dc};
inline const juce::Colour roseShade{0xffd3b1a4};
inline const juce::Colour roseLip{0xffdcbcaf};
inline const juce::Colour roseEdge{0xffa47f73};
inline const juce::Colour ebony{0xff191615}; // black keys
inline const juce::Colour ebonyLight{0xff3a3430};
inline const juce::Colour ebonyLip{0xff332d2a};
inline const juce::Colour ebonyEdge{0xff070606};
inline const juce::Colour garnet{0xff2e1211}; // black keys of the modifier octave
inline const juce::Colour garnetLight{0xff52231f};
inline const juce::Colour garnetLip{0xff48201d};

inline const juce::Colour plateSurface{0xff231110}; // the strum plate
inline const juce::Colour plateSurfaceLight{0xff3a1b19};
inline const juce::Colour plateZoneLine{0xff4a2220};
inline const juce::Colour nameStrip{0xffb51f1c}; // the band of plate note names
inline const juce::Colour nameStripLight{0xffd4302b};
inline const juce::Colour nameStripDark{0xff7d1311};
} // namespace palette
