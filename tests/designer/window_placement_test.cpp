// Where the editor's window goes once its frame is known, and which bounds
// closing stores, without a window.
#include "designer/core/window_placement.h"
#include "tests/support/qt_print.h"

#include <gtest/gtest.h>

namespace vistrel::designer {
namespace {

const QRect kStored(50, 100, 700, 500);
const QMargins kFrame(1, 20, 1, 5); // openbox's border and title bar

TEST(WindowPlacement, TheStoredOuterBoundsHoldTheFrameWhateverTheDesignKeeps) {
    struct Case {
        const char* what;
        bool widthStored, heightStored;
        std::optional<QSize> designSize;
        std::optional<QPoint> designPosition;
        QRect client;
    } cases[] = {
        {"stored bounds", true, true, std::nullopt, std::nullopt, QRect(51, 120, 698, 475)},
        {"first start: its own client size", false, false, std::nullopt, std::nullopt, QRect(51, 120, 792, 498)},
        {"only the width stored", true, false, std::nullopt, std::nullopt, QRect(51, 120, 698, 498)},
        {"the design's size", true, true, QSize(640, 480), std::nullopt, QRect(51, 120, 640, 480)},
        {"the design's place", true, true, std::nullopt, QPoint(300, 200), QRect(300, 200, 698, 475)},
    };
    for (const Case& c : cases) {
        WindowPlacement placement;
        placement.start(kStored, c.widthStored, c.heightStored, QSize(792, 498));
        placement.keepDesignClient(c.designSize, c.designPosition);
        EXPECT_EQ(placement.placedClient(kFrame), c.client) << c.what;
        // Before the window is on the screen there is no frame yet.
        if (c.widthStored && c.heightStored && !c.designSize && !c.designPosition) {
            EXPECT_EQ(placement.placedClient(QMargins()), kStored) << c.what;
        }
    }
    EXPECT_EQ(clientRectFor(QRect(0, 0, 2, 10), kFrame).size(), QSize(1, 1)); // never without area
}

TEST(WindowPlacement, ClosingStoresTheNormalWindowsBounds) {
    WindowPlacement placement;
    placement.start(kStored, true, true, QSize(792, 498));
    const QRect maximised(0, 0, 1024, 768);
    // Started maximised and closed so: the stored bounds stay.
    EXPECT_EQ(placement.boundsToStore(Qt::WindowMaximized, maximised), kStored);
    EXPECT_EQ(placement.boundsToStore(Qt::WindowMinimized, QRect(0, 0, 10, 10)), kStored);
    // Moved while normal, then maximised: the place it was moved to.
    placement.followNormal(QRect(10, 20, 600, 400));
    EXPECT_EQ(placement.boundsToStore(Qt::WindowMaximized | Qt::WindowActive, maximised), QRect(10, 20, 600, 400));
    EXPECT_EQ(placement.boundsToStore(Qt::WindowNoState, QRect(30, 40, 500, 300)), QRect(30, 40, 500, 300));
}

TEST(WindowPlacement, DesignsThatSetTheCanvasSize) {
    EXPECT_TRUE(designSetsCanvasSize({"Client Clear", "Client Width 640"}));
    EXPECT_TRUE(designSetsCanvasSize({"Client Height 1"}));
    for (const QStringList& lines :
         {QStringList{}, QStringList{"Client Color 0", "Client X 10", "Label 0 Width 640"},
          QStringList{"Client Width 0", "Client Height -5", "Client Height x"}, QStringList{"client Width 640"}})
        EXPECT_FALSE(designSetsCanvasSize(lines)) << lines.join('|').toStdString();
}

} // namespace
} // namespace vistrel::designer
