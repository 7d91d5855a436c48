#pragma once
// A display form with its model for the interpreter tests: an 800 x 600
// surface, a control form, the display client's preset key in settings of
// its own and a work directory that is the current folder. The web browser is not started
// unless a test allows it.

#include "display/evaluation.h"
#include "tests/support/test_env.h"

#include <QCheckBox>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace vistrel::test {

inline const QString ClientPreValues = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Client\\PreValues");

class EvaluationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(workDir.isValid());
        oldCurrent = QDir::currentPath();
        QDir::setCurrent(workDir.path());
        surface = std::make_unique<display::TDisplaySurface>();
        surface->resize(800, 600);
        controlForm = std::make_unique<QWidget>();
        model = std::make_unique<display::TEvaluation>(surface.get(), controlForm.get(), ClientPreValues);
        model->setWebBrowserAllowed(false);
    }
    void TearDown() override {
        model.reset();
        surface.reset();
        controlForm.reset();
        QDir::setCurrent(oldCurrent);
    }

    int run(const QString& line) { return model->EvaluateCommand(line); }
    QString path(const QString& name) const { return workDir.path() + "/" + name; }
    void writeFile(const QString& name, const QByteArray& bytes) {
        const QString p = path(name);
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    display::TSLabel* label(int n) const { return model->Labels[n]; }
    QImage grab() const { return surface->grab().toImage(); }
    QColor pixel(int x, int y) const { return grab().pixelColor(x, y); }

    // First, so that the model writes its presets into empty settings and
    // the folders are put back only after the model is gone.
    FreshSettingsFolders settings;
    QTemporaryDir workDir;
    QString oldCurrent;
    std::unique_ptr<display::TDisplaySurface> surface;
    std::unique_ptr<QWidget> controlForm;
    std::unique_ptr<display::TEvaluation> model;
};

} // namespace vistrel::test
