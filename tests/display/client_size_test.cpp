// "Client Width" and "Client Height" give the display form its size, also
// when the form is not the window itself but its central widget below a
// menu bar (the design editor's canvas).
#include "display/command_words.h"
#include "display/evaluation.h"
#include "tests/support/test_env.h"

#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace vistrel::display {
namespace {

// The model writes its presets: into settings of the test's own, so that
// later tests in the same process find none.
class ClientSize : public ::testing::Test {
    test::FreshSettingsFolders m_folders;
};

TEST_F(ClientSize, IsTheDisplayFormsSizeBelowAMenuBar) {
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "not shown yet");
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("Open"));
        auto* surface = new TDisplaySurface;
        window.setCentralWidget(surface);
        window.resize(500, 400);
        if (shown)
            window.show();
        TEvaluation model(surface, &window, QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\PreValues"));
        model.setWebBrowserAllowed(false);
        EXPECT_EQ(model.EvaluateCommand(QStringLiteral("Client Width 320")), 0);
        EXPECT_EQ(model.EvaluateCommand(QStringLiteral("Client Height 200")), 0);
        if (QLayout* layout = window.layout()) {
            layout->invalidate();
            layout->activate();
        }
        EXPECT_EQ(surface->size(), QSize(320, 200));
        EXPECT_GT(window.height(), 200);
    }
}

// A program's sizer gets the width and the height first: one it takes
// leaves the window as it is, one it declines sizes the window as always.
TEST_F(ClientSize, GoesToTheProgramsSizerFirst) {
    for (const bool takes : {true, false}) {
        SCOPED_TRACE(takes ? "the sizer takes it" : "the sizer declines it");
        QMainWindow window;
        auto* surface = new TDisplaySurface;
        window.setCentralWidget(surface);
        window.resize(500, 400);
        TEvaluation model(surface, &window, QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\PreValues"));
        model.setWebBrowserAllowed(false);
        std::vector<std::pair<std::optional<int>, std::optional<int>>> asked;
        model.setFormSizer([&](std::optional<int> width, std::optional<int> height) {
            asked.emplace_back(width, height);
            return takes;
        });
        EXPECT_EQ(model.EvaluateCommand(QStringLiteral("Client Width 320")), 0);
        EXPECT_EQ(model.EvaluateCommand(QStringLiteral("Client Height 200")), 0);
        EXPECT_EQ(model.EvaluateCommand(QStringLiteral("Client Height 0")), WrongClientCommand);
        const std::vector<std::pair<std::optional<int>, std::optional<int>>> expected = {{320, std::nullopt},
                                                                                         {std::nullopt, 200}};
        EXPECT_EQ(asked, expected);
        EXPECT_EQ(window.size(), takes ? QSize(500, 400) : QSize(320, 200));
    }
}

TEST_F(ClientSize, IsTheWindowsSizeWhenTheFormIsTheWindow) {
    TDisplaySurface surface;
    surface.resize(500, 400);
    TEvaluation model(&surface, nullptr, QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Client\\PreValues"));
    model.setWebBrowserAllowed(false);
    model.EvaluateCommand(QStringLiteral("Client Width 320"));
    model.EvaluateCommand(QStringLiteral("Client Height 200"));
    EXPECT_EQ(surface.size(), QSize(320, 200));
}

} // namespace
} // namespace vistrel::display
