// "Line": lines on the display form's canvas, with its pen and brush.
#include "display/command_words.h"
#include "display/evaluation.h"

namespace vistrel::display {

// EvaluateCommand passes word 3 as the property, so the values begin at word 4. "Line Draw" reads
// words 4 to 7 as x1, y1, x2, y2, each clamped as a position. The other properties read word 4
// only.
int TEvaluation::evaluateLine(QStringView line, QStringView property) {
    TDisplaySurface* form = DisplayForm;
    const qint32 value = integerValue(commandWord(line, 4));

    if (property == u"Draw") {
        DrawLine(clampPosition(value), clampPosition(integerValue(commandWord(line, 5))),
                 clampPosition(integerValue(commandWord(line, 6))), clampPosition(integerValue(commandWord(line, 7))));
    } else if (property == u"Color") {
        form->canvasPen().color = value;
    } else if (property == u"BColor") {
        form->canvasBrush().color = value;
    } else if (property == u"Style") {
        // The value becomes a TPenStyle directly, so only 0 up to PenStyleCount minus one passes.
        // A negative or larger value is refused before the cast and leaves the pen as it was.
        if (value < 0 || value >= PenStyleCount)
            return WrongLineCommand;
        form->canvasPen().style = TPenStyle(value);
    } else {
        return WrongLineCommand;
    }
    return ResultOk;
}

} // namespace vistrel::display
