#pragma once
// Value types of the display objects, numbered as the display command
// language numbers them (they are the class library's enumerations).

#include <QFont>
#include <QString>

namespace vistrel::display {

enum class TAlignment { Left = 0, Right = 1, Center = 2 };

// Brush styles: 0 solid, 1 clear, 2 horizontal, 3 vertical, 4 falling
// diagonal, 5 rising diagonal, 6 cross, 7 diagonal cross.
enum class TBrushStyle { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };
constexpr int BrushStyleCount = 8;

// The sixteen binary raster operations, in the language's order.
enum class TPenMode { Black, White, Nop, Not, Copy, NotCopy, MergePenNot, MaskPenNot, MergeNotPen, MaskNotPen,
                      Merge, NotMerge, Mask, NotMask, Xor, NotXor };
constexpr int PenModeCount = 16;

// 0 solid, 1 dash, 2 dot, 3 dash dot, 4 dash dot dot, 5 clear, 6 inside frame.
enum class TPenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };
constexpr int PenStyleCount = 7;

// 0 rectangle, 1 square, 2 round rectangle, 3 round square, 4 ellipse, 5 circle.
enum class TShapeType { Rectangle, Square, RoundRect, RoundSquare, Ellipse, Circle };
constexpr int ShapeTypeCount = 6;

struct TPen {
    qint32 color = 0;                 // colour number (black)
    int width = 1;
    TPenStyle style = TPenStyle::Solid;
    TPenMode mode = TPenMode::Copy;

    bool operator==(const TPen&) const = default;
};

struct TBrush {
    qint32 color = 16777215;          // colour number (white)
    TBrushStyle style = TBrushStyle::Solid;

    bool operator==(const TBrush&) const = default;
};

// A font as the display language describes it. size is in points at 96 dpi.
struct TFontSpec {
    QString name = QStringLiteral("Arial");
    int size = 8;
    int charset = 1;                  // DEFAULT_CHARSET; stored, not used for drawing
    qint32 color = -16777208;         // system colour 8, window text
    bool bold = false, italic = false, underline = false, strikeout = false;

    bool operator==(const TFontSpec&) const = default;
};

// Limits applied to sizes and fonts that come from the network, so that one
// command cannot make a display allocate without bound.
constexpr int MaxControlSize = 16384;
constexpr int MaxFontPixelSize = 4000;

} // namespace vistrel::display
