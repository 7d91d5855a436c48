#pragma once
// The editor's canvas for the canvas command tests: a display model on an
// 800 x 600 surface with the editor's preset key, its visible lines and Add
// counters, and the editing commands on them. The work directory is a
// temporary current folder.

#include "designer/core/canvas_editor.h"
#include "designer/core/design_file.h"
#include "display/evaluation.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace vistrel::test {

inline const QString DesignerPreValues = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\PreValues");

// A model on a surface of its own (a second program running the same lines).
struct CanvasModel {
    CanvasModel() {
        surface.resize(800, 600);
        model = std::make_unique<display::TEvaluation>(&surface, &controlForm, DesignerPreValues);
        model->setWebBrowserAllowed(false);
    }
    ~CanvasModel() { model.reset(); }

    // Names of the shown graphic controls, bottom first.
    QStringList shownOrder() const {
        QStringList names;
        for (const display::TGraphicControl* c : surface.controls())
            if (c->visible())
                names.append(c->name());
        return names;
    }

    display::TDisplaySurface surface;
    QWidget controlForm;
    std::unique_ptr<display::TEvaluation> model;
};

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(workDir.isValid());
        oldCurrent = QDir::currentPath();
        QDir::setCurrent(workDir.path());
        canvas = std::make_unique<CanvasModel>();
        editor = std::make_unique<designer::CanvasEditor>(*canvas->model, visibleLines, counters);
    }
    void TearDown() override {
        editor.reset();
        canvas.reset();
        QDir::setCurrent(oldCurrent);
    }

    display::TEvaluation& model() { return *canvas->model; }
    display::TSLabel* label(int n) { return model().Labels[std::size_t(n)]; }
    display::TShape* shape(int n) { return model().Shapes[std::size_t(n)]; }
    display::TSImage* image(int n) { return model().Images[std::size_t(n)]; }
    QColor pixel(int x, int y) const { return canvas->surface.grab().toImage().pixelColor(x, y); }

    // A picture file in the work directory (or any bytes under that name).
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString p = workDir.path() + "/" + name;
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return p;
    }
    QString writePng(const QString& name, int w, int h) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
        return writeFile(name, bytes);
    }

    // Bring to front or send to back, the design run as Save writes it.
    bool restack(designer::StackEnd end) { return editor->restack(end, switches, workDir.path()); }

    QTemporaryDir workDir;
    QString oldCurrent;
    designer::DesignSwitches switches; // the writer's, for the stacking commands
    std::unique_ptr<CanvasModel> canvas;
    QStringList visibleLines;
    designer::ObjectCounters counters;
    std::unique_ptr<designer::CanvasEditor> editor;
};

} // namespace vistrel::test
