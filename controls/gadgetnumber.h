// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

// The fixed numbers by which the window's controls are created, read, changed and re-created.
// Everything above the platform layer addresses a control only by its number.
namespace klanglupe::gadget {

using GadgetNumber = int;

// The note buttons follow their place in the window, not pitch: the black keys' buttons first.
inline constexpr GadgetNumber CisDesButton = 1; // "Cis/Des"
inline constexpr GadgetNumber DisEsButton = 2;  // "Dis/Es"
inline constexpr GadgetNumber FisGesButton = 3; // "Fis/Ges"
inline constexpr GadgetNumber GisAsButton = 4;  // "Gis/As"
inline constexpr GadgetNumber CButton = 5;      // "C"
inline constexpr GadgetNumber DButton = 6;      // "D"
inline constexpr GadgetNumber EButton = 7;      // "E"
inline constexpr GadgetNumber FButton = 8;      // "F"
inline constexpr GadgetNumber GButton = 9;      // "G"
inline constexpr GadgetNumber AButton = 10;     // "A"
inline constexpr GadgetNumber AisBbButton = 11; // "Ais/Bb"
inline constexpr GadgetNumber HButton = 12;     // "H"

inline constexpr GadgetNumber FirstNoteButton = CisDesButton;
inline constexpr GadgetNumber LastNoteButton = HButton;

inline constexpr GadgetNumber RootPositionButton = 13; // "Grundakkord"
inline constexpr GadgetNumber FirstInversionButton = 14;
inline constexpr GadgetNumber SecondInversionButton = 15;
inline constexpr GadgetNumber ThirdInversionButton = 16;

inline constexpr GadgetNumber MinorSeventhOption = 17; // "7"
inline constexpr GadgetNumber MajorSeventhOption = 18; // "maj7"
inline constexpr GadgetNumber SeventhCheckBox = 19;    // "Sept"
inline constexpr GadgetNumber MinorCheckBox = 20;      // "Moll"

inline constexpr GadgetNumber SeventhFrame = 21;
inline constexpr GadgetNumber OptionFrame = 22;
inline constexpr GadgetNumber MinorFrame = 23;

inline constexpr GadgetNumber KeyboardPictureControl = 24;
inline constexpr GadgetNumber NotesField = 25;
inline constexpr GadgetNumber NameField = 26;
inline constexpr GadgetNumber RootLegendLabel = 27;
inline constexpr GadgetNumber SeventhLegendLabel = 28;

inline constexpr GadgetNumber LastGadget = SeventhLegendLabel;

// The note button of each RootIndex 1..12 (index 0 unused), c = 1 ... h = 12.
inline constexpr std::array<GadgetNumber, 13> NoteButtonOfRoot{
    0,       CButton,     CisDesButton, DButton,     DisEsButton, EButton, FButton, FisGesButton,
    GButton, GisAsButton, AButton,      AisBbButton, HButton};

} // namespace klanglupe::gadget
