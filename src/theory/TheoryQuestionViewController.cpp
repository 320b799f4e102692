#include "theory/TheoryQuestionViewController.h"

#include "platform/data/Bundle.h"
#include "platform/views/Button.h"
#include "platform/views/Color.h"
#include "platform/views/Font.h"
#include "platform/views/Image.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/navigation/NavigationController.h"
#include "platform/system/NotificationCenter.h"
#include "platform/views/ProgressHUD.h"
#include "platform/system/Scheduler.h"
#include "platform/navigation/Screen.h"
#include "platform/lists/ScrollView.h"
#include "platform/scenes/StyleSheet.h"
#include "platform/views/TextLayout.h"
#include "platform/views/VideoPlayer.h"

namespace {

const QColor kTextColor = ui::rgba(1.0 / 3, 1.0 / 3, 1.0 / 3);  // dark grey

ui::Label* pageLabel(const ui::Rect& frame, const QString& text, int lines = 1)
{
    auto* label = new ui::Label(frame);
    label->setFont(ui::systemFont(14));
    label->setTextColor(kTextColor);
    label->setNumberOfLines(lines);
    label->setText(text);
    return label;
}

}  // namespace

TheoryQuestionViewController::TheoryQuestionViewController(const TheorySubject& subject, QObject* parent)
    : KTSuperViewController(parent), subject_(subject)
{
    registerAction(QStringLiteral("backBtnClick"), [this](ui::View* sender) { backBtnClick(sender); });
    registerAction(QStringLiteral("nextBtnClick"), [this](ui::View* sender) { nextBtnClick(sender); });
    registerAction(QStringLiteral("restartBtnClick"), [this](ui::View* sender) { restartBtnClick(sender); });
    registerAction(QStringLiteral("okBtnClick"),
                   [this](ui::View* sender) { okBtnClick(qobject_cast<ui::Button*>(sender)); });
}

TheoryQuestionViewController::~TheoryQuestionViewController()
{
    ui::NotificationCenter::defaultCenter().removeObserver(this);
    if (moviePlayer)
        moviePlayer->stop();
}

void TheoryQuestionViewController::bindScene()
{
    contenScroll = outlet<ui::ScrollView>(QStringLiteral("contenScroll"));
    // The scene is drawn for the tall screen: its foot bar goes to the foot of this one.
    if (ui::View* foot = outlet(QStringLiteral("footBar"))) {
        const ui::Rect screen = ui::Screen::main().bounds();
        foot->setFrame(ui::Rect{0, screen.height - 50, screen.width, 50});
    }
    okBtn = outlet<ui::Button>(QStringLiteral("okBtn"));
    rightLab = outlet<ui::Label>(QStringLiteral("rightLab"));
}

void TheoryQuestionViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    bindScene();
}

void TheoryQuestionViewController::viewWillDisappear(bool animated)
{
    KTSuperViewController::viewWillDisappear(animated);
    // A covered or closed page falls silent.
    if (moviePlayer && moviePlayer->isPlaying()) {
        moviePlayer->stop();
        playOnAppear_ = true;
    }
}

void TheoryQuestionViewController::viewDidAppear(bool animated)
{
    KTSuperViewController::viewDidAppear(animated);
    if (playOnAppear_ && moviePlayer) {
        playOnAppear_ = false;
        moviePlayer->play();
    }
}

void TheoryQuestionViewController::releasePlayer()
{
    playOnAppear_ = false;
    if (!moviePlayer)
        return;
    moviePlayer->stop();
    ui::NotificationCenter::defaultCenter().removeObserver(this, ui::VideoPlayer::playbackDidFinishNotification());
    moviePlayer.reset();
}

void TheoryQuestionViewController::loadData()
{
    if (subIndex < 0 || subIndex >= dataArr.size())
        return;
    isHaveSel = false;
    ++drawings_;
    const QuestionCard& question = dataArr.at(subIndex);

    if (ui::View* old = view()->viewWithTag(PageTag)) {
        old->removeFromSuperview();
        old->deleteLater();
    }
    releasePlayer();

    const ui::Rect screen = ui::Screen::main().bounds();
    const float W = screen.width;
    const float H = screen.height;

    auto* page = new ui::View();
    page->setTag(PageTag);
    page->setBackgroundColor(Qt::white);
    if (contenScroll) {
        contenScroll->addSubview(page);
    } else {
        page->setFrame(ui::Rect{0, 64, W, H - 114});
        page->setClipsToBounds(true);
        view()->addSubview(page);
    }

    const QString header = question.kindText.isEmpty()
                               ? QString()
                               : QStringLiteral("%1.%2").arg(subIndex + 1).arg(question.kindText);
    page->addSubview(pageLabel(ui::Rect{10, 10, W - 20, 20}, header));

    const QFont font = ui::systemFont(14);
    const float h = ui::TextLayout::heightForWidth(question.text, font, W - 20);
    page->addSubview(pageLabel(ui::Rect{10, 35, W - 20, h}, question.text, 0));
    float y = 35 + h + 10;

    if (question.media == QuestionCard::Media::Picture) {
        auto* picture = new ui::ImageView(ui::Rect{10, y, W - 20, 80});
        picture->setContentMode(ui::ContentMode::ScaleAspectFit);
        const QString path = ui::Bundle::main().pathForResource(question.mediaName, question.mediaType);
        if (!path.isEmpty())
            picture->setImage(ui::Image::fromFile(path));
        page->addSubview(picture);
        y += 90;
    } else if (question.media == QuestionCard::Media::Video) {
        moviePlayer = std::make_unique<ui::VideoPlayer>(
            ui::Bundle::main().pathForResource(question.mediaName, question.mediaType));
        ui::View* movie = moviePlayer->view();
        movie->setFrame(ui::Rect{10, y, W - 20, 160});
        page->addSubview(movie);
        moviePlayer->prepareToPlay();
        // The start belongs to this page: a page drawn over it in the meantime starts its own.
        const quint64 drawing = drawings_;
        ui::after(0.1, [this, drawing] {
            if (drawing == drawings_)
                delayPlayMoive();
        }, this);
        y += 170;
    }

    auto* separator = new ui::View(ui::Rect{6, y, W - 6, 1});
    separator->setBackgroundColor(ui::rgba(2.0 / 3, 2.0 / 3, 2.0 / 3));
    separator->setAlpha(0.2f);
    page->addSubview(separator);

    const int rows = int(question.options.size());
    for (int i = 0; i < rows; ++i) {
        auto* row = new ui::View(ui::Rect{0, y + 44 * i, W, 44});
        auto* check = new ui::ImageView(ui::Rect{10, 12, 20, 20});
        check->setTag(CheckImageTag + i);
        check->setImage(ui::Image::named(QStringLiteral("B_LoginImage_Uncheck")));
        row->addSubview(check);
        row->addSubview(pageLabel(ui::Rect{40, 3, W - 50, 38}, question.options.at(i), 2));
        auto* button = new ui::Button(ui::Rect{0, 0, W, 44});
        button->setTag(OptionButtonTag + i);
        button->addTarget(
            this, [this](ui::Control* sender) { selBtnClick(static_cast<ui::Button*>(sender)); },
            ui::ControlEvent::TouchUpInside);
        row->addSubview(button);
        page->addSubview(row);
    }

    const float verdictY = y + 44 * rows;
    auto* right = pageLabel(ui::Rect{10, verdictY, W - 50, 30}, QStringLiteral("回答正确"));
    right->setTag(RightLabelTag);
    right->setTextColor(ui::StyleSheet::main()->color(QStringLiteral("right")));
    right->setHidden(true);
    page->addSubview(right);
    auto* wrong = pageLabel(ui::Rect{10, verdictY, W - 50, 30},
                            QStringLiteral("回答错误，正确答案是%1").arg(question.shownAnswer));
    wrong->setTag(WrongLabelTag);
    wrong->setTextColor(ui::StyleSheet::main()->color(QStringLiteral("wrong")));
    wrong->setHidden(true);
    page->addSubview(wrong);

    float bottom = verdictY + 30;
    if (question.explains) {
        const QString text = QStringLiteral("最佳解释\n") + question.explanation;
        const float e = ui::TextLayout::heightForWidth(text, font, W - 20);
        auto* explanation = pageLabel(ui::Rect{10, verdictY + 30, W - 20, e}, text, 0);
        explanation->setTag(ExplanationTag);
        explanation->setHidden(true);
        page->addSubview(explanation);
        bottom = verdictY + 30 + e;
    }

    if (okBtn)
        okBtn->setHidden(!question.confirms);

    if (contenScroll) {
        const float height = bottom + 10;
        page->setFrame(ui::Rect{0, 0, 320, height});
        contenScroll->setFrame(ui::Rect{0, 64, 320, H - 114});
        contenScroll->setContentSize(ui::Size{320, height});
        // A new question starts at its top.
        contenScroll->setContentOffset(ui::Point{0, 0});
    }
    if (moviePlayer) {
        ui::VideoPlayer* player = moviePlayer.get();
        ui::NotificationCenter::defaultCenter().addObserver(
            this, ui::VideoPlayer::playbackDidFinishNotification(), [this, player](const ui::Notification& n) {
                if (n.object.value<QObject*>() == player)
                    myMovieFinishedCallback(n);
            });
    }
}

QString TheoryQuestionViewController::getSel(int index) const
{
    if (subIndex < 0 || subIndex >= dataArr.size())
        return QStringLiteral("");
    return dataArr.at(subIndex).letterForOption(index);
}

void TheoryQuestionViewController::showVerdict(bool right)
{
    ui::View* page = view()->viewWithTag(PageTag);
    if (!page)
        return;
    if (right) {
        if (ui::View* label = page->viewWithTag(RightLabelTag))
            label->setHidden(false);
        answeredRight();
        return;
    }
    if (ui::View* label = page->viewWithTag(WrongLabelTag))
        label->setHidden(false);
    if (ui::View* label = page->viewWithTag(ExplanationTag))
        label->setHidden(false);
}

void TheoryQuestionViewController::selBtnClick(ui::Button* sender)
{
    if (isHaveSel || !sender)
        return;
    if (subIndex < 0 || subIndex >= dataArr.size())
        return;
    const QuestionCard& question = dataArr.at(subIndex);
    auto* check = sender->superview() ? sender->superview()->viewWithTag<ui::ImageView>(sender->tag() + 90) : nullptr;
    if (question.tap == QuestionCard::Tap::Toggle) {
        sender->setSelected(!sender->isSelected());
        if (check)
            check->setImage(ui::Image::named(sender->isSelected() ? QStringLiteral("B_LoginImage_Checked")
                                                                  : QStringLiteral("B_LoginImage_Uncheck")));
        return;
    }
    if (check)
        check->setImage(ui::Image::named(QStringLiteral("B_LoginImage_Checked")));
    if (question.tap == QuestionCard::Tap::MarkOnly)
        return;
    isHaveSel = true;
    showVerdict(question.isRight(getSel(sender->tag() - OptionButtonTag)));
}

void TheoryQuestionViewController::okBtnClick(ui::Button*)
{
    if (isHaveSel || subIndex < 0 || subIndex >= dataArr.size())
        return;
    isHaveSel = true;
    QString chosen = QStringLiteral("");
    static const QString kLetters[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                       QStringLiteral("D")};
    if (ui::View* page = view()->viewWithTag(PageTag)) {
        for (int i = 0; i < 4; ++i) {
            auto* button = page->viewWithTag<ui::Button>(OptionButtonTag + i);
            if (button && button->isSelected())
                chosen += kLetters[i];
        }
    }
    showVerdict(dataArr.at(subIndex).isRight(chosen));
}

void TheoryQuestionViewController::delayPlayMoive()
{
    // The start waits for the page to be on screen; a covered page stays silent until it is
    // shown again, and then plays (a start that fell due under a cover is not lost).
    if (!moviePlayer)
        return;
    if (isVisible())
        moviePlayer->play();
    else
        playOnAppear_ = true;
}

void TheoryQuestionViewController::myMovieFinishedCallback(const ui::Notification& notification)
{
    auto* player = qobject_cast<ui::VideoPlayer*>(notification.object.value<QObject*>());
    // Only the video of the page on screen loops.
    if (player && player == moviePlayer.get() && isVisible())
        player->play();
}

void TheoryQuestionViewController::nextBtnClick(ui::View*)
{
    if (!isHaveSel) {
        ui::ProgressHUD::showInfoWithStatus(QStringLiteral("请选择答案"));
        return;
    }
    moveOn();
}

void TheoryQuestionViewController::restartBtnClick(ui::View*)
{
    auto* alert = new ui::AlertView(QStringLiteral("提示"), restartQuestion(), this, QStringLiteral("取消"),
                                    {Messages::kTipButton});
    alert->show();
}

void TheoryQuestionViewController::clickedButtonAtIndex(ui::AlertView*, int buttonIndex)
{
    if (buttonIndex == 1)
        restart();
}

void TheoryQuestionViewController::backBtnClick(ui::View*)
{
    backAction();
}
