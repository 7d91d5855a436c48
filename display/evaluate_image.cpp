// "Image n": the images.
#include "display/command_words.h"
#include "display/evaluation.h"

namespace vistrel::display {

// The value is the fifth word of the line, one later than for the application or client.
int TEvaluation::evaluateImage(QStringView line, TSImage* image, QStringView property) {
    const QStringView value = commandWord(line, 4);

    if (property == u"X") {
        image->setLeft(clampPosition(integerValue(value)));
    } else if (property == u"Y") {
        image->setTop(clampPosition(integerValue(value)));
    } else if (property == u"Height") {
        // Auto size is switched off before a height or width is set, so the size given here is not
        // left under auto size.
        image->setAutoSize(false);
        image->setHeight(clampSize(integerValue(value)));
    } else if (property == u"Width") {
        image->setAutoSize(false);
        image->setWidth(clampSize(integerValue(value)));
    } else if (property == u"File") {
        // The path is kept for the reload timer also when it cannot be loaded.
        const QString path = resolveCommandPath(restOfLine(line, u"File").toString());
        image->FileName = path;
        if (!fileExists(path))
            return FileNotFound;
        // Any exception while loading gives 14. The hint is set only after a load succeeds, so a
        // failed load keeps the old hint.
        try {
            image->loadFromFile(path);
        } catch (...) {
            return CouldNotLoadFile;
        }
        image->setHint(image->name() + QStringLiteral(": ") + path);
    } else if (property == u"Stretch") {
        const bool on = switchValue(value);
        // Stretch and auto size are set as opposites: stretching on turns auto size off, and off
        // turns it back on.
        image->setAutoSize(!on);
        image->setStretch(on);
    } else if (property == u"Visible") {
        if (switchValue(value)) {
            // Showing an image also raises it above the other controls; hiding leaves the stacking
            // order as it is.
            image->setVisible(true);
            image->bringToFront();
        } else {
            image->setVisible(false);
        }
    } else if (property == u"Transparent") {
        image->setTransparent(switchValue(value));
    } else if (property == u"ReloadTime") {
        image->SetReloadTime(integerValue(value));
    } else {
        return WrongImageCommand; // "Settings" included
    }
    return ResultOk;
}

} // namespace vistrel::display
