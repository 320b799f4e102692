// The segmented control: titles, the selected segment, the buttons' touch rule and one
// value-changed event per change a finger makes.
#include "platform/navigation/ViewController.h"
#include "platform/navigation/Window.h"
#include "platform/scenes/ViewLoader.h"
#include "platform/views/SegmentedControl.h"
#include "support/Harness.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

using namespace ui;
using namespace ui::test;

namespace {

class SegmentedControlTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        root_ = new View(Rect{0, 0, 320, 568});
        window()->addSubview(root_);
        seg_ = new SegmentedControl(QStringList{QStringLiteral("待上课"), QStringLiteral("已完成")});
        seg_->setFrame(Rect{60, 70, 200, 29});
        seg_->setSelectedSegmentIndex(0);
        root_->addSubview(seg_);
        seg_->addTarget(nullptr, [this](Control*) { ++changes_; }, ControlEvent::ValueChanged);
        seg_->addTarget(nullptr, [this](Control*) { ++others_; }, ~unsigned(ControlEvent::ValueChanged));
        processEvents();
    }

    // The centre of a segment in the window's coordinates.
    Point segmentCentre(int index)
    {
        const Rect r = seg_->segmentRect(index);
        const QPoint p = seg_->mapTo(window(), QPoint(int(r.midX()), int(r.midY())));
        return {float(p.x()), float(p.y())};
    }

    View* root_ = nullptr;
    SegmentedControl* seg_ = nullptr;
    int changes_ = 0;
    int others_ = 0;
};

}  // namespace

TEST_F(SegmentedControlTest, TapSelectsAndSendsTheEventOnceSetsFromCodeAndRepeatsSendNone)
{
    EXPECT_EQ(seg_->numberOfSegments(), 2);
    EXPECT_EQ(seg_->titleForSegmentAtIndex(1), QStringLiteral("已完成"));
    EXPECT_EQ(seg_->segmentRect(1), (Rect{100, 0, 100, 29}));

    struct Step {
        const char* what;
        std::function<void()> act;
        int selected;
        int changes;
    };
    const Step steps[] = {
        {"tap the second", [&] { tapAt(window(), segmentCentre(1)); }, 1, 1},
        {"tap it again", [&] { tapAt(window(), segmentCentre(1)); }, 1, 1},
        {"tap the first", [&] { tapAt(window(), segmentCentre(0)); }, 0, 2},
        {"a finger that moves", [&] {
             const QPoint p(int(seg_->segmentRect(1).midX()), 14);
             QMouseEvent press(QEvent::MouseButtonPress, p, p, Qt::LeftButton, Qt::LeftButton, {});
             QApplication::sendEvent(seg_, &press);
             EXPECT_EQ(seg_->highlightedSegmentIndex(), 1) << "lit while down";
             const QPoint q = p + QPoint(1, 0);
             QMouseEvent move(QEvent::MouseMove, q, q, Qt::LeftButton, Qt::LeftButton, {});
             QApplication::sendEvent(seg_, &move);
             EXPECT_EQ(seg_->highlightedSegmentIndex(), SegmentedControl::NoSegment);
             QMouseEvent release(QEvent::MouseButtonRelease, q, q, Qt::LeftButton, {}, {});
             QApplication::sendEvent(seg_, &release);
         }, 0, 2},
        {"set from code", [&] { seg_->setSelectedSegmentIndex(1); }, 1, 2},
        {"set from code, no segment", [&] { seg_->setSelectedSegmentIndex(5); }, SegmentedControl::NoSegment, 2},
        {"tap with none selected", [&] { tapAt(window(), segmentCentre(0)); }, 0, 3},
        {"disabled", [&] {
             seg_->setEnabled(false);
             tapAt(window(), segmentCentre(1));
         }, 0, 3},
        {"enabled again", [&] {
             seg_->setEnabled(true);
             tapAt(window(), segmentCentre(1));
         }, 1, 4},
        {"fewer titles drop the selection", [&] { seg_->setTitles({QStringLiteral("一")}); }, SegmentedControl::NoSegment, 4},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(seg_->selectedSegmentIndex(), s.selected) << s.what;
        EXPECT_EQ(changes_, s.changes) << s.what;
        EXPECT_EQ(seg_->highlightedSegmentIndex(), SegmentedControl::NoSegment) << s.what;
    }
    EXPECT_EQ(others_, 0) << "no other control events";
}

TEST_F(SegmentedControlTest, SceneKeysAndThePhonesLook)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Seg.view"));
    const auto write = [&](const QString& text) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();
        ViewLoader::clearCache();
    };
    write(QStringLiteral("view frame=0,0,320,120 background=white\n"
                         "  segmentedcontrol frame=60,20,200,29 tag=1 titles=\"待上课,已完成\" selectedSegmentIndex=1 "
                         "tintColor=#FF8800 outlet=seg action=segmetClick\n"
                         "  segmentedcontrol frame=60,70,200,29 tag=2 titles=\"甲,乙,丙\"\n"));
    ViewController owner;
    QList<int> clicks;
    owner.registerAction(QStringLiteral("segmetClick"),
                         [&](View* sender) { clicks << static_cast<SegmentedControl*>(sender)->selectedSegmentIndex(); });
    View* view = ViewLoader::loadFile(path, &owner);
    ASSERT_NE(view, nullptr) << ViewLoader::lastError().toStdString();
    root_->addSubview(view);
    processEvents();
    auto* seg = view->viewWithTag<SegmentedControl>(1);
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(owner.outlet<SegmentedControl>(QStringLiteral("seg")), seg);
    EXPECT_EQ(seg->titles(), (QStringList{QStringLiteral("待上课"), QStringLiteral("已完成")}));
    EXPECT_EQ(seg->selectedSegmentIndex(), 1);
    EXPECT_EQ(seg->tintColor(), QColor(0xFF, 0x88, 0x00));
    auto* three = view->viewWithTag<SegmentedControl>(2);
    EXPECT_EQ(three->numberOfSegments(), 3);
    EXPECT_EQ(three->selectedSegmentIndex(), SegmentedControl::NoSegment);

    // The action is the value-changed one without naming the event.
    const QPoint first = seg->mapTo(window(), QPoint(50, 14));
    tapAt(window(), Point{float(first.x()), float(first.y())});
    EXPECT_EQ(clicks, QList<int>{0});

    // The selected segment is filled with the tint, the other is not.
    QImage image(seg->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    seg->render(&image);
    EXPECT_EQ(image.pixelColor(10, 5), QColor(0xFF, 0x88, 0x00));
    EXPECT_EQ(image.pixelColor(110, 5), QColor(Qt::white));
    screenshot(window(), QStringLiteral("platform_segmentedcontrol"));

    for (const char* bad : {"segmentedcontrol titles=\"\"", "segmentedcontrol selectedSegmentIndex=-2",
                            "segmentedcontrol tintColor=orangey"}) {
        write(QString::fromLatin1(bad) + QLatin1Char('\n'));
        EXPECT_EQ(ViewLoader::loadFile(path), nullptr) << bad;
    }
}
