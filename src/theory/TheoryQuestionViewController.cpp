#include "theory/TheoryQuestionViewController.h"

#include "platform/data/Bundle.h"
#include "platform/views/Button.h"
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
#include "platform/views/TextLayout.h"
#include "platform/views/VideoPlayer.h"
#include "StyleNames.h"

namespace {

ui::Label* pageLabel(const ui::Rect& frame, const QString& text, int lines = 1)
{
    auto* label = new ui::Label(frame);
    label->setFont(ui::systemFont(14));
    label->setTextColor(Style::darkGrey());
    label->setNumberOfLines(lines);
    label->setText(text);
    return label;
}

}  // namespace

TheoryQuestionViewController::TheoryQuestionViewController(const TheorySubject& subject, QObject* parent)
    : KTSuperViewController(parent), subject_(subject)
{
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

    // The page is held while shown: taken off and let go for the next one, it goes.
    if (page_)
        page_->removeFromSuperview();
    releasePlayer();

    ui::View* page = addPage();
    float y = addQuestionText(page, question);
    y = addMedia(page, question, y);
    y = addOptions(page, question, y);
    const float bottom = addVerdicts(page, question, y);
    if (okBtn)
        okBtn->setHidden(!question.confirms);
    fitPage(page, bottom);
    observePlayer();
}

ui::View* TheoryQuestionViewController::addPage()
{
    const ui::Rect screen = ui::Screen::main().bounds();
    auto* page = new ui::View();
    page_ = page;
    page->setTag(PageTag);
    page->setBackgroundColor(Qt::white);
    if (contenScroll) {
        contenScroll->addSubview(page);
    } else {
        page->setFrame(ui::Rect{0, 64, screen.width, screen.height - 114});
        page->setClipsToBounds(true);
        view()->addSubview(page);
    }
    return page;
}

float TheoryQuestionViewController::addQuestionText(ui::View* page, const QuestionCard& question)
{
    const float W = ui::Screen::main().bounds().width;
    const QString header = question.kindText.isEmpty()
                               ? QString()
                               : QStringLiteral("%1.%2").arg(subIndex + 1).arg(question.kindText);
    page->addSubview(pageLabel(ui::Rect{10, 10, W - 20, 20}, header));

    const float h = ui::TextLayout::heightForWidth(question.text, ui::systemFont(14), W - 20);
    page->addSubview(pageLabel(ui::Rect{10, 35, W - 20, h}, question.text, 0));
    return 35 + h + 10;
}

float TheoryQuestionViewController::addMedia(ui::View* page, const QuestionCard& question, float y)
{
    const float W = ui::Screen::main().bounds().width;
    if (question.media == QuestionCard::Media::Picture) {
        auto* picture = new ui::ImageView(ui::Rect{10, y, W - 20, 80});
        picture->setContentMode(ui::ContentMode::ScaleAspectFit);
        const QString path = ui::Bundle::main().pathForResource(question.mediaName, question.mediaType);
        if (!path.isEmpty())
            picture->setImage(ui::Image::fromFile(path));
        page->addSubview(picture);
        return y + 90;
    }
    if (question.media == QuestionCard::Media::Video) {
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
        return y + 170;
    }
    return y;
}

float TheoryQuestionViewController::addOptions(ui::View* page, const QuestionCard& question, float y)
{
    const float W = ui::Screen::main().bounds().width;
    auto* separator = new ui::View(ui::Rect{6, y, W - 6, 1});
    separator->setBackgroundColor(Style::questionLine());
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
    return y + 44 * rows;
}

float TheoryQuestionViewController::addVerdicts(ui::View* page, const QuestionCard& question, float y)
{
    const float W = ui::Screen::main().bounds().width;
    auto* right = pageLabel(ui::Rect{10, y, W - 50, 30}, QStringLiteral("回答正确"));
    right->setTag(RightLabelTag);
    right->setTextColor(Style::right());
    right->setHidden(true);
    page->addSubview(right);
    auto* wrong = pageLabel(ui::Rect{10, y, W - 50, 30}, QStringLiteral("回答错误，正确答案是%1").arg(question.shownAnswer));
    wrong->setTag(WrongLabelTag);
    wrong->setTextColor(Style::wrong());
    wrong->setHidden(true);
    page->addSubview(wrong);

    if (!question.explains)
        return y + 30;
    const QString text = QStringLiteral("最佳解释\n") + question.explanation;
    const float e = ui::TextLayout::heightForWidth(text, ui::systemFont(14), W - 20);
    auto* explanation = pageLabel(ui::Rect{10, y + 30, W - 20, e}, text, 0);
    explanation->setTag(ExplanationTag);
    explanation->setHidden(true);
    page->addSubview(explanation);
    return y + 30 + e;
}

void TheoryQuestionViewController::fitPage(ui::View* page, float bottom)
{
    if (!contenScroll)
        return;
    const float height = bottom + 10;
    page->setFrame(ui::Rect{0, 0, 320, height});
    contenScroll->setFrame(ui::Rect{0, 64, 320, ui::Screen::main().bounds().height - 114});
    contenScroll->setContentSize(ui::Size{320, height});
    // A new question starts at its top.
    contenScroll->setContentOffset(ui::Point{0, 0});
}

void TheoryQuestionViewController::observePlayer()
{
    if (!moviePlayer)
        return;
    ui::VideoPlayer* player = moviePlayer.get();
    ui::NotificationCenter::defaultCenter().addObserver(
        this, ui::VideoPlayer::playbackDidFinishNotification(), [this, player](const ui::Notification& n) {
            if (n.object.value<QObject*>() == player)
                myMovieFinishedCallback(n);
        });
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
