#pragma once

#include <array>

// The fixed numbers by which the window's controls are created, read, changed and re-created.
namespace klanglupe::gadget {

inline constexpr int FirstNoteButton = 1;
inline constexpr int LastNoteButton = 12;
inline constexpr int CButton = 5;

inline constexpr int RootPositionButton = 13; // "Grundakkord"
inline constexpr int FirstInversionButton = 14;
inline constexpr int SecondInversionButton = 15;
inline constexpr int ThirdInversionButton = 16;

inline constexpr int MinorSeventhOption = 17; // "7"
inline constexpr int MajorSeventhOption = 18; // "maj7"
inline constexpr int SeventhCheckBox = 19;    // "Sept"
inline constexpr int MinorCheckBox = 20;      // "Moll"

inline constexpr int SeventhFrame = 21;
inline constexpr int OptionFrame = 22;
inline constexpr int MinorFrame = 23;

inline constexpr int KeyboardPictureControl = 24;
inline constexpr int NotesField = 25;
inline constexpr int NameField = 26;
inline constexpr int RootLegendLabel = 27;
inline constexpr int SeventhLegendLabel = 28;

inline constexpr int LastGadget = 28;

// The note button of each RootIndex 1..12 (index 0 unused): buttons follow the layout, not pitch.
inline constexpr std::array<int, 13> NoteButtonOfRoot{0, 5, 1, 6, 2, 7, 8, 3, 9, 4, 10, 11, 12};

} // namespace klanglupe::gadget
