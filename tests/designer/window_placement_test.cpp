// Where the editor's window goes once the window manager said its frame,
// which bounds and which state closing stores, without a window.
#include "designer/core/window_placement.h"
#include "tests/support/qt_print.h"

#include <gtest/gtest.h>

namespace vistrel::designer {
namespace {

const QRect kStored(50, 100, 700, 500);
const QMargins kFrame(1, 20, 1, 5); // openbox's border and title bar
const QMargins kMaximisedFrame(0, 19, 0, 0); // openbox's title bar of a maximised window
const QRect kScreen(0, 0, 1024, 768);
const QRect kPlaced(51, 120, 698, 475); // kStored with kFrame around it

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
        placement.start(kStored, c.widthStored, c.heightStored, QSize(792, 498), kScreen, Qt::WindowNoState);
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
    placement.start(kStored, true, true, QSize(792, 498), kScreen, Qt::WindowMaximized);
    const QRect maximised(0, 19, 1024, 749);
    const WindowFacts max{true, Qt::WindowMaximized, kMaximisedFrame};
    // Started maximised and closed so: the stored bounds stay.
    EXPECT_EQ(placement.follow(max, maximised), std::nullopt);
    EXPECT_EQ(placement.boundsToStore(max, maximised), kStored);
    EXPECT_EQ(placement.boundsToStore({true, Qt::WindowMinimized, kFrame}, QRect(0, 0, 10, 10)), kStored);
    // Made normal: placed; moved, then maximised: the place it was moved to.
    EXPECT_EQ(placement.follow({true, Qt::WindowNoState, kFrame}, QRect(50, 100, 700, 500)), kPlaced);
    EXPECT_EQ(placement.follow({true, Qt::WindowNoState, kFrame}, QRect(11, 40, 598, 375)), std::nullopt);
    EXPECT_EQ(placement.follow({true, Qt::WindowMaximized | Qt::WindowActive, kMaximisedFrame}, maximised),
              std::nullopt);
    EXPECT_EQ(placement.boundsToStore({true, Qt::WindowMaximized | Qt::WindowActive, kMaximisedFrame}, maximised),
              QRect(10, 20, 600, 400));
    // Normal: what the window manager says of it now.
    EXPECT_EQ(placement.boundsToStore({true, Qt::WindowNoState, kFrame}, QRect(31, 60, 498, 275)),
              QRect(30, 40, 500, 300));
}

// The window is placed for the frame the window manager says of the normal
// window, however late it says it; no moment decides it. A placement the
// window manager carries out in two steps (the frame moved, then the client
// area resized, or the other way round) shows a window in between that is
// neither the one before nor the placed one: those are not the normal
// window's bounds, also when the window is maximised before the editor
// sees the end of the placement. Each step: what
// the window manager says, where the client area stands, where it goes
// (nothing: it stays) and the bounds closing would store then.
TEST(WindowPlacement, PlacedForTheFrameTheWindowManagerSaysOfTheNormalWindow) {
    struct Step {
        WindowFacts facts;
        QRect client;
        std::optional<QRect> placed;
        QRect stored;
    };
    const QRect unplaced(50, 100, 700, 500); // placed before the frame was known
    const QRect maximised(0, 19, 1024, 749);
    struct Case {
        const char* what;
        Qt::WindowStates start;
        std::vector<Step> steps;
    } cases[] = {
        {"the frame said after the window shows",
         Qt::WindowNoState,
         {{{false, Qt::WindowNoState, std::nullopt}, unplaced, std::nullopt, kStored},
          {{true, Qt::WindowNoState, std::nullopt}, unplaced, std::nullopt, kStored},
          {{true, Qt::WindowNoState, kFrame}, unplaced, kPlaced, kStored},
          {{true, Qt::WindowNoState, kFrame}, kPlaced, std::nullopt, kStored}}},
        {"the frame of the state before, then its own",
         Qt::WindowNoState,
         {{{true, Qt::WindowNoState, kMaximisedFrame}, unplaced, QRect(50, 119, 700, 481), kStored},
          {{true, Qt::WindowNoState, kFrame}, QRect(50, 119, 700, 481), kPlaced, kStored}}},
        {"a geometry reported late, then the frame",
         Qt::WindowNoState,
         {{{true, Qt::WindowNoState, kMaximisedFrame}, unplaced, QRect(50, 119, 700, 481), kStored},
          {{true, Qt::WindowNoState, kMaximisedFrame}, unplaced, std::nullopt, kStored},
          {{true, Qt::WindowNoState, kFrame}, unplaced, std::nullopt, kStored},
          {{true, Qt::WindowNoState, kFrame}, QRect(50, 119, 700, 481), kPlaced, kStored}}},
        {"started maximised, made normal at the window manager's old bounds",
         Qt::WindowMaximized,
         {{{true, Qt::WindowMaximized, kMaximisedFrame}, maximised, std::nullopt, kStored},
          {{true, Qt::WindowNoState, kFrame}, QRect(51, 120, 700, 500), kPlaced, kStored}}},
        {"the placement not carried out yet, then carried out, then the operator's move",
         Qt::WindowNoState,
         {{{true, Qt::WindowNoState, kFrame}, unplaced, kPlaced, kStored},
          {{true, Qt::WindowNoState, kFrame}, unplaced, std::nullopt, kStored},
          {{true, Qt::WindowNoState, kFrame}, kPlaced, std::nullopt, kStored},
          {{true, Qt::WindowNoState, kFrame}, unplaced, std::nullopt, QRect(49, 80, 702, 525)}}},
        {"a placement moved, then resized, and maximised before the editor saw its end",
         Qt::WindowNoState,
         {{{true, Qt::WindowNoState, kFrame}, unplaced, kPlaced, kStored},
          {{true, Qt::WindowNoState, kFrame}, QRect(51, 120, 700, 500), std::nullopt, kStored},
          {{true, Qt::WindowMaximized, kMaximisedFrame}, maximised, std::nullopt, kStored}}},
        {"a placement resized, then moved, then the operator's move",
         Qt::WindowNoState,
         {{{true, Qt::WindowNoState, kFrame}, unplaced, kPlaced, kStored},
          {{true, Qt::WindowNoState, kFrame}, QRect(50, 100, 698, 475), std::nullopt, kStored},
          {{true, Qt::WindowNoState, kFrame}, kPlaced, std::nullopt, kStored},
          {{true, Qt::WindowNoState, kFrame}, QRect(11, 40, 698, 475), std::nullopt, QRect(10, 20, 700, 500)}}},
        {"a frame that changes after the operator moved the window",
         Qt::WindowNoState,
         {{{true, Qt::WindowNoState, kFrame}, unplaced, kPlaced, kStored},
          {{true, Qt::WindowNoState, kFrame}, QRect(11, 40, 698, 475), std::nullopt, QRect(10, 20, 700, 500)},
          {{true, Qt::WindowNoState, QMargins(2, 30, 2, 6)}, QRect(11, 40, 698, 475), std::nullopt,
           QRect(9, 10, 702, 511)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowPlacement placement;
        placement.start(kStored, true, true, QSize(792, 498), kScreen, c.start);
        int n = 0;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(n++);
            EXPECT_EQ(placement.follow(step.facts, step.client), step.placed);
            const QRect now = step.placed.value_or(step.client);
            EXPECT_EQ(placement.boundsToStore(step.facts, now), step.stored);
        }
        EXPECT_TRUE(placement.placed());
        EXPECT_TRUE(placement.settled());
    }
}

// The outer window fits the work area: a design larger than the screen
// fills it, a stored size larger than it is cut and moved into it; stored
// bounds that fit stay where they are, also partly beside the screen.
TEST(WindowPlacement, OuterWindowFitsTheWorkArea) {
    const QRect area(0, 0, 1280, 1024);
    struct Case {
        const char* what;
        QRect stored;
        std::optional<QSize> designSize;
        std::optional<QPoint> designPosition;
        QRect client;
    } cases[] = {
        {"a design larger than the desktop", kStored, QSize(16384, 16384), std::nullopt, QRect(1, 20, 1278, 999)},
        {"a design taller than the desktop", kStored, QSize(640, 5000), std::nullopt, QRect(51, 20, 640, 999)},
        {"a design that would stand out at the bottom", kStored, QSize(640, 950), std::nullopt,
         QRect(51, 69, 640, 950)},
        {"a design placed beside the screen", kStored, QSize(16384, 480), QPoint(900, 10), QRect(1, 20, 1278, 480)},
        {"a stored size larger than the desktop", QRect(100, 50, 3000, 2000), std::nullopt, std::nullopt,
         QRect(1, 20, 1278, 999)},
        {"stored bounds partly beside the screen", QRect(1000, 50, 700, 500), std::nullopt, std::nullopt,
         QRect(1001, 70, 698, 475)},
    };
    for (const Case& c : cases) {
        WindowPlacement placement;
        placement.start(c.stored, true, true, QSize(792, 498), area, Qt::WindowNoState);
        placement.keepDesignClient(c.designSize, c.designPosition);
        EXPECT_EQ(placement.placedClient(kFrame), c.client) << c.what;
    }
    WindowPlacement placement;
    placement.start(kStored, true, true, QSize(792, 498), area, Qt::WindowNoState);
    // A design opened later that made the window larger.
    EXPECT_EQ(placement.fittedClient(QRect(300, 200, 1278, 999), kFrame), QRect(1, 20, 1278, 999));
    EXPECT_EQ(placement.fittedClient(QRect(300, 200, 640, 480), kFrame), QRect(300, 200, 640, 480));
}

// The state stored is the one the operator left: the stored one, also when
// the editor showed a design on the command line normal, until the
// operator maximises or restores the window.
TEST(WindowPlacement, StateToStoreIsTheOperators) {
    const WindowFacts normal{true, Qt::WindowNoState, kFrame};
    const WindowFacts max{true, Qt::WindowMaximized, kMaximisedFrame};
    WindowPlacement placement;
    placement.start(kStored, true, true, QSize(792, 498), kScreen, Qt::WindowMaximized);
    placement.askState(Qt::WindowNoState); // a design at its own size
    // Before the window manager took the ask in, it still says maximised.
    placement.follow({false, Qt::WindowMaximized, std::nullopt}, kStored);
    placement.follow(normal, kPlaced);
    EXPECT_EQ(placement.stateToStore(), 2);
    placement.follow(max, QRect(0, 19, 1024, 749)); // the operator maximises
    EXPECT_EQ(placement.stateToStore(), 2);
    placement.follow({true, Qt::WindowMinimized | Qt::WindowMaximized, kMaximisedFrame}, QRect(0, 19, 1024, 749));
    EXPECT_EQ(placement.stateToStore(), 1);
    placement.follow(normal, kPlaced); // and restores
    EXPECT_EQ(placement.stateToStore(), 0);

    // Started again while the window shows (a reload), maximised and left
    // so: the window manager first still reports the state before. Then
    // started normal and maximised by the operator.
    placement.start(kStored, true, true, QSize(792, 498), kScreen, Qt::WindowMaximized);
    placement.follow(normal, kPlaced); // the window manager has not taken the ask in yet
    placement.follow(max, QRect(0, 19, 1024, 749));
    EXPECT_EQ(placement.stateToStore(), 2);
    placement.start(kStored, true, true, QSize(792, 498), kScreen, Qt::WindowNoState);
    placement.follow(normal, kStored);
    placement.follow(max, QRect(0, 19, 1024, 749));
    EXPECT_EQ(placement.stateToStore(), 2);

    // Made normal by the operator before the editor first looked: the
    // window manager's first report is already the operator's.
    WindowPlacement late;
    late.start(kStored, true, true, QSize(792, 498), kScreen, Qt::WindowMaximized);
    late.follow({false, Qt::WindowNoState, std::nullopt}, kStored);
    late.follow(normal, QRect(51, 120, 700, 500));
    EXPECT_EQ(late.stateToStore(), 0);
}

// A design opened while the window is maximised sizes the normal window:
// it shows at the design's size (each side the design gives, the normal
// window's own elsewhere) where the normal window stands, once it is
// normal, placed before or not. Closing while maximised stores the normal
// window's bounds as they were.
TEST(WindowPlacement, DesignOpenedWhileMaximisedSizesTheNormalWindow) {
    const QRect maximised(0, 19, 1024, 749);
    const WindowFacts max{true, Qt::WindowMaximized, kMaximisedFrame};
    const WindowFacts normal{true, Qt::WindowNoState, kFrame};
    const QRect moved(11, 40, 598, 375); // the operator's normal window, 10, 20, 600 x 400
    struct Case {
        const char* what;
        bool placedBefore;
        std::optional<int> width, height;
        QRect client;
    } cases[] = {
        {"started maximised", false, 640, 500, QRect(51, 120, 640, 500)},
        {"started maximised, the width alone", false, 640, std::nullopt, QRect(51, 120, 640, 475)},
        {"normal, moved, then maximised", true, 640, 500, QRect(11, 40, 640, 500)},
        {"normal, moved, then maximised, the height alone", true, std::nullopt, 500, QRect(11, 40, 598, 500)},
        {"larger than the work area", true, 2000, 500, QRect(1, 40, 1022, 500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowPlacement placement;
        placement.start(kStored, true, true, QSize(792, 498), kScreen,
                        c.placedBefore ? Qt::WindowNoState : Qt::WindowMaximized);
        QRect normalBounds = kStored;
        if (c.placedBefore) {
            EXPECT_EQ(placement.follow(normal, kStored), kPlaced);
            EXPECT_EQ(placement.follow(normal, moved), std::nullopt);
            normalBounds = moved.marginsAdded(kFrame);
        }
        EXPECT_EQ(placement.follow(max, maximised), std::nullopt);
        placement.sizeNormalWindow(c.width, c.height);
        EXPECT_EQ(placement.follow(max, maximised), std::nullopt);
        EXPECT_EQ(placement.boundsToStore(max, maximised), normalBounds);
        // Made normal: the window manager puts it back where it stood.
        const QRect back = c.placedBefore ? moved : QRect(51, 120, 700, 500);
        EXPECT_EQ(placement.follow(normal, back), c.client);
        EXPECT_EQ(placement.follow(normal, c.client), std::nullopt);
        EXPECT_EQ(placement.boundsToStore(normal, c.client), c.client.marginsAdded(kFrame));
        EXPECT_TRUE(placement.keepsDesignSize());
    }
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
