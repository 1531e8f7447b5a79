/*
 * Drives the tray icon against a recording shell, so that no real tray is needed and every request
 * can be checked by kind, order and content. The icon keeps tooltip, picture and animation state
 * itself and passes them on only while active, leaving out what the shell shows already. Animation
 * replaces the picture with frames of an image list and puts the saved picture back when it stops.
 * Mouse reports travel the other way, from the shell to the icon's event handlers.
 */
#include "desktop/TrayIcon.h"
#include "support/RecordingTrayShell.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace morvane;
using morvane::test::RecordingTrayShell;

namespace {

// The shell is declared before the icon and so outlives it; the icon still calls the shell when it
// is destroyed.
class TrayIconTest : public ::testing::Test {
protected:
    RecordingTrayShell shell;
    // Held by pointer so that a test can destroy the list while the icon still uses it.
    std::unique_ptr<TImageList> images = std::make_unique<TImageList>(QStringLiteral("run"), 3);
    TTrayIcon tray{shell};
    const TIconPicture idle{QStringLiteral("ico"), 0};

    // Tooltip and picture are set before activation so that the add carries them; the record is
    // then cleared, and a test sees only the calls it causes itself.
    void ActiveWithImages() {
        tray.SetToolTip(QStringLiteral("tip"));
        tray.SetIcon(idle);
        tray.SetImages(images.get());
        tray.SetActive(true);
        shell.calls.clear();
    }
    // Ticks by hand instead of waiting for the timer, and collects the frame the shell shows after
    // each tick, not the one the icon believes in.
    QList<int> Frames(int ticks) {
        QList<int> shown;
        for (int i = 0; i < ticks; ++i) {
            tray.AnimationTick();
            shown << shell.shownPicture.index;
        }
        return shown;
    }
};

TEST_F(TrayIconTest, DefaultsShowNothingUntilActive) {
    EXPECT_FALSE(tray.Active());
    EXPECT_FALSE(tray.Animate());
    EXPECT_EQ(tray.AnimateInterval(), 100);
    EXPECT_TRUE(tray.Icon().Empty());
    tray.SetToolTip(QStringLiteral("x"));
    // The tooltip is only stored: an inactive icon has nothing in the tray to change.
    EXPECT_TRUE(shell.calls.empty());
}

TEST_F(TrayIconTest, ActiveTwiceAddsOnceAndOffDeletes) {
    tray.SetToolTip(QStringLiteral("tip"));
    tray.SetActive(true);
    tray.SetActive(true);
    EXPECT_EQ(shell.Ops(), QStringList{QStringLiteral("add")});
    tray.SetActive(false);
    tray.SetActive(false);
    EXPECT_EQ(shell.Ops(), (QStringList{QStringLiteral("add"), QStringLiteral("delete")}));
}

TEST_F(TrayIconTest, IconSetWhileInactiveReachesTheShellOnAdd) {
    tray.SetIcon(idle);
    EXPECT_TRUE(shell.calls.empty());
    tray.SetToolTip(QStringLiteral("tip"));
    tray.SetActive(true);
    ASSERT_EQ(shell.Ops(), QStringList{QStringLiteral("add")});
    EXPECT_EQ(shell.calls[0].picture, idle);
    EXPECT_EQ(shell.calls[0].toolTip, QStringLiteral("tip"));
}

TEST_F(TrayIconTest, AssigningItsOwnIconDoesNotCallTheShell) {
    tray.SetToolTip(QStringLiteral("tip"));
    tray.SetActive(true);
    tray.SetIcon(idle);
    shell.calls.clear();
    tray.SetIcon(tray.Icon());
    EXPECT_TRUE(shell.calls.empty());
}

TEST_F(TrayIconTest, ToolTipKeepsItsFirst62Characters) {
    tray.SetActive(true);
    // 60 letters "a" and ten more make 70, so the cut at 62 keeps "bc" of the tail.
    const QString seventy = QString(60, QLatin1Char('a')) + QStringLiteral("bcdefghijk");
    tray.SetToolTip(seventy);
    EXPECT_EQ(tray.ToolTip(), seventy.left(62));
    EXPECT_EQ(shell.Last()->op, QStringLiteral("tooltip"));
    EXPECT_EQ(shell.Last()->toolTip, seventy.left(62));
}

TEST_F(TrayIconTest, ActiveWithEmptyToolTipRefreshesOnceEventsRun) {
    tray.SetActive(true); // as while the window is being built: no tooltip, no picture yet
    // An empty tooltip at activation leaves a refresh for the event loop. It finds nothing changed
    // here, so the add remains the only call.
    QCoreApplication::processEvents();
    EXPECT_EQ(shell.Ops(), QStringList{QStringLiteral("add")}) << "nothing new to show";
    tray.SetActive(false);
    tray.SetActive(true);
    tray.SetToolTip(QStringLiteral("Morvane Pro"));
    tray.SetIcon(idle);
    QCoreApplication::processEvents();
    EXPECT_EQ(shell.shownPicture, idle);
    EXPECT_EQ(shell.shownToolTip, QStringLiteral("Morvane Pro"));
}

// The tray redraws on every call: a tooltip change must not send the picture again, nor a frame
// the tooltip, and what the tray shows already is not sent at all.
TEST_F(TrayIconTest, TheShellIsAskedOnlyForThePartThatChanged) {
    ActiveWithImages();
    tray.SetToolTip(QStringLiteral("0.12 / 0:00:01"));
    tray.SetToolTip(QStringLiteral("0.12 / 0:00:01"));
    tray.SetToolTip(QStringLiteral("0.12 / 0:00:02"));
    // Three settings but two different texts, so two calls, and no picture among them.
    EXPECT_EQ(shell.Ops(), (QStringList{QStringLiteral("tooltip"), QStringLiteral("tooltip")}));
    shell.calls.clear();
    tray.SetIcon(idle);
    EXPECT_TRUE(shell.calls.empty()) << "the same picture again";
    tray.SetIcon(TIconPicture{QStringLiteral("run"), 2});
    tray.SetIcon(TIconPicture{QStringLiteral("run"), 2});
    EXPECT_EQ(shell.Ops(), QStringList{QStringLiteral("picture")});
    // A single frame animates without a call: the picture never changes.
    TImageList one(QStringLiteral("conn"), 1);
    tray.SetImages(&one);
    tray.SetAnimate(true);
    shell.calls.clear();
    tray.AnimationTick();
    tray.AnimationTick();
    tray.AnimationTick();
    // With one image the next frame is always 0. The first tick replaces the idle picture with it,
    // and the other two find it shown already.
    EXPECT_EQ(shell.Ops(), QStringList{QStringLiteral("picture")});
}

TEST_F(TrayIconTest, AFailedCallIsMadeAgainAtTheNextChange) {
    ActiveWithImages();
    // The shell now refuses calls. A refused picture must not be noted as shown, or the later
    // tooltip change would not send it again.
    shell.accept = false;
    tray.SetIcon(TIconPicture{QStringLiteral("run"), 1});
    shell.accept = true;
    shell.calls.clear();
    tray.SetToolTip(QStringLiteral("later"));
    EXPECT_EQ(shell.Ops(), (QStringList{QStringLiteral("picture"), QStringLiteral("tooltip")}));
    EXPECT_EQ(shell.shownPicture, (TIconPicture{QStringLiteral("run"), 1}));
}

TEST_F(TrayIconTest, AnIconAddedAgainGetsItsPictureAndTooltipWithTheAdd) {
    ActiveWithImages();
    tray.SetActive(false);
    tray.SetActive(true);
    // No separate picture or tooltip call may follow: the add alone brings both back after the
    // delete.
    EXPECT_EQ(shell.Ops(), (QStringList{QStringLiteral("delete"), QStringLiteral("add")}));
    EXPECT_EQ(shell.Last()->picture, idle);
    EXPECT_EQ(shell.Last()->toolTip, QStringLiteral("tip"));
}

TEST_F(TrayIconTest, ActiveWithToolTipPostsNoRefresh) {
    tray.SetToolTip(QStringLiteral("tip"));
    tray.SetActive(true);
    shell.calls.clear();
    QCoreApplication::processEvents();
    EXPECT_TRUE(shell.calls.empty());
}

struct AnimateRefusal {
    const char *name;
    bool active;
    int imageCount; // -1: no image list
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in Test a second time.
class AnimateRefused : public TrayIconTest, public ::testing::WithParamInterface<AnimateRefusal> {};

TEST_P(AnimateRefused, LeavesAnimateOffAndThePictureUnchanged) {
    const auto &p = GetParam();
    std::unique_ptr<TImageList> list;
    if (p.imageCount >= 0) list = std::make_unique<TImageList>(QStringLiteral("run"), p.imageCount);
    tray.SetToolTip(QStringLiteral("tip"));
    tray.SetIcon(idle);
    // Passes null for the row with -1, which is a different case from a list that exists but has
    // no images.
    tray.SetImages(list.get());
    tray.SetActive(p.active);
    shell.calls.clear();
    tray.SetAnimate(true);
    EXPECT_FALSE(tray.Animate());
    EXPECT_FALSE(tray.FrameTimer().isActive());
    EXPECT_EQ(tray.Icon(), idle);
    EXPECT_TRUE(shell.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    TrayIcon, AnimateRefused,
    ::testing::Values(AnimateRefusal{"Inactive", false, 3}, AnimateRefusal{"EmptyList", true, 0},
                      AnimateRefusal{"NoList", true, -1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TrayIconTest, AnimationCyclesFromFrameOneAndStopRestoresThePicture) {
    ActiveWithImages();
    tray.SetAnimateInterval(500);
    tray.SetAnimate(true);
    EXPECT_TRUE(tray.Animate());
    EXPECT_TRUE(tray.FrameTimer().isActive());
    EXPECT_EQ(tray.FrameTimer().interval(), 500);
    EXPECT_EQ(tray.SavedIcon(), idle);
    // The frame number is raised before it is shown: from 0 it goes to 1, then 2, and wraps to 0
    // after the third image. Frame 0 therefore comes last in the first round.
    EXPECT_EQ(Frames(5), (QList<int>{1, 2, 0, 1, 2}));
    EXPECT_EQ(shell.Last()->picture.imageList, QStringLiteral("run"));

    tray.SetAnimate(false);
    EXPECT_FALSE(tray.FrameTimer().isActive());
    EXPECT_EQ(tray.Icon(), idle);
    EXPECT_EQ(shell.Last()->picture, idle);
}

TEST_F(TrayIconTest, SingleImageAlwaysShowsImageZero) {
    TImageList one(QStringLiteral("conn"), 1);
    ActiveWithImages();
    tray.SetImages(&one);
    tray.SetAnimate(true);
    EXPECT_EQ(Frames(3), (QList<int>{0, 0, 0}));
}

TEST_F(TrayIconTest, AnimateOnWhileRunningKeepsThePictureToGoBackTo) {
    ActiveWithImages();
    tray.SetAnimate(true);
    Frames(2);
    // By now frame 2 is showing. If switching on again saved the current picture, the idle one
    // would be lost and the animation would stop on a frame.
    tray.SetAnimate(true);
    tray.SetAnimate(false);
    EXPECT_EQ(tray.Icon(), idle);
}

TEST_F(TrayIconTest, AnimateOffWithoutARunPutsBackAnEmptyPicture) {
    ActiveWithImages();
    // Switching off puts back the saved picture even when no animation ran. None was saved, so the
    // idle picture is replaced by an empty one, and the shell is told.
    tray.SetAnimate(false);
    EXPECT_TRUE(tray.Icon().Empty());
    EXPECT_EQ(shell.Last()->op, QStringLiteral("picture"));
}

TEST_F(TrayIconTest, IntervalOfZeroOrLessIsIgnored) {
    tray.SetAnimateInterval(500);
    tray.SetAnimateInterval(0);
    tray.SetAnimateInterval(-5);
    EXPECT_EQ(tray.AnimateInterval(), 500);
    // The timer is checked too, since the icon's own value and the timer's could drift apart.
    EXPECT_EQ(tray.FrameTimer().interval(), 500);
}

TEST_F(TrayIconTest, RemovedImageListStopsTheAnimation) {
    ActiveWithImages();
    tray.SetAnimate(true);
    Frames(1);
    // The icon has to learn of the list's end by itself, drop its pointer and stop as if switched
    // off, or the next tick would read a destroyed list.
    images.reset();
    EXPECT_FALSE(tray.Animate());
    EXPECT_EQ(tray.Images(), nullptr);
    EXPECT_EQ(tray.Icon(), idle);
}

TEST_F(TrayIconTest, MouseActionsCallTheirEvents) {
    QStringList seen;
    tray.OnClick = [&](TTrayIcon *s) {
        EXPECT_EQ(s, &tray);
        seen << QStringLiteral("click");
    };
    tray.OnDblClick = [&](TTrayIcon *) { seen << QStringLiteral("dbl"); };
    // The shell's order for a double click: release, double click, release.
    shell.Mouse(TrayMouse::LeftButtonUp);
    shell.Mouse(TrayMouse::LeftButtonDblClk);
    shell.Mouse(TrayMouse::LeftButtonUp);
    shell.Mouse(TrayMouse::Other);
    // A double click thus yields a click on either side of it, and the Other report adds nothing.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("click"), QStringLiteral("dbl"),
                                 QStringLiteral("click")}));
}

struct RecordingMenu : IPopupMenu {
    void PopupAt(QPoint p) override { at << p; }
    QList<QPoint> at;
};

TEST_F(TrayIconTest, RightClickOpensTheMenuAtTheCursorThenCallsOnRightClick) {
    RecordingMenu menu;
    tray.PopupMenu = &menu;
    // The position comes from the shell, not from the mouse report, and the same point must reach
    // both the menu and the handler.
    shell.cursor = QPoint(1000, 12);
    QList<QPoint> right;
    tray.OnRightClick = [&](TTrayIcon *, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        EXPECT_EQ(b, Qt::RightButton);
        EXPECT_EQ(m, Qt::NoModifier);
        // Checked inside the handler, because after the click both have run and their order could
        // no longer be told.
        EXPECT_EQ(menu.at.size(), 1); // after the menu
        right << QPoint(x, y);
    };
    shell.Mouse(TrayMouse::RightButtonUp);
    EXPECT_EQ(shell.Ops(), (QStringList{QStringLiteral("foreground"), QStringLiteral("process")}));
    EXPECT_EQ(menu.at, QList<QPoint>{QPoint(1000, 12)});
    EXPECT_EQ(right, QList<QPoint>{QPoint(1000, 12)});
}

TEST_F(TrayIconTest, RightClickWithoutMenuOnlyCallsOnRightClick) {
    int calls = 0;
    tray.OnRightClick = [&](TTrayIcon *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        ++calls;
    };
    shell.Mouse(TrayMouse::RightButtonUp);
    EXPECT_EQ(calls, 1);
    // The foreground is requested for the menu's sake only, so without one the shell is not asked.
    EXPECT_EQ(shell.Count(QStringLiteral("foreground")), 0);
}

TEST(TrayIconLifetime, DestroyingAnActiveIconDeletesIt) {
    RecordingTrayShell shell;
    {
        TTrayIcon tray(shell);
        tray.SetToolTip(QStringLiteral("tip"));
        tray.SetActive(true);
    }
    EXPECT_EQ(shell.Ops(), (QStringList{QStringLiteral("add"), QStringLiteral("delete")}));
    // The mouse handler must be gone as well: the shell lives on and would otherwise call into a
    // destroyed icon.
    EXPECT_FALSE(shell.mouse);
}

} // namespace
