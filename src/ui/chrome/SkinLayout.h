#pragma once

#include <QColor>
#include <QRect>

// The colours and bands of the skin pictures, shared by the picture generator and the windows
// that lay their controls out on top of the skins. Text on a header band must use headerText;
// text on the content and footer areas uses ink.
namespace vantrelo::skin {

// Panel colours. None of them is pure white: pure white is the cut-away surround.
inline const QColor outline{0x0b, 0x33, 0x3f};
inline const QColor headerTop{0x16, 0x6f, 0x80};
inline const QColor headerBottom{0x0e, 0x4f, 0x5f};
inline const QColor headerText{0xf4, 0xfa, 0xfb};
inline const QColor accent{0xf0, 0xa5, 0x3a};
inline const QColor content{0xee, 0xf4, 0xf6};
inline const QColor contentShade{0xe3, 0xec, 0xef};
inline const QColor footer{0xd4, 0xe3, 0xe8};
inline const QColor ink{0x12, 0x3a, 0x46};
inline const QColor teal{0x1b, 0x7f, 0x8c};

// Main window (skin 101, 500 x 500): header with the user label at the left, the product name
// in the middle and minimise/close at the right; a plain content area; a footer for the status
// line.
inline constexpr QRect mainHeader{0, 0, 500, 48};
inline constexpr QRect mainContent{0, 48, 500, 420};
inline constexpr QRect mainFooter{0, 468, 500, 32};

// Dialog skins (102 to 105): a header band for the heading label above a plain content area.
inline constexpr int dialogHeaderHeight = 36;

} // namespace vantrelo::skin
