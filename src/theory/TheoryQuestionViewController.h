#pragma once
#include "app/KTSuperViewController.h"
#include "platform/views/AlertView.h"
#include "theory/QuestionCard.h"
#include "theory/TheorySubject.h"

#include <QList>
#include <QPointer>
#include <memory>

namespace ui {
class Button;
class Label;
class ScrollView;
class VideoPlayer;
struct Notification;
}  // namespace ui

// The question page shared by the practice and exam screens of both subjects: draws the
// question at subIndex, judges the answer once, and shows pictures and videos. The subject
// (its banks, points and layout) is data; the practice and exam screens add how the
// position moves on, restarts and ends.
class TheoryQuestionViewController : public KTSuperViewController, public ui::AlertViewDelegate {
    Q_OBJECT
public:
    // View tags of a page.
    enum Tag {
        PageTag = -1,
        RightLabelTag = -2,
        WrongLabelTag = -3,
        ExplanationTag = -4,
        OptionButtonTag = 10,  // + row
        CheckImageTag = 100,   // + row
    };
    // Tags of the scene's buttons.
    enum SceneTag { BackButtonTag = 19911022, NextButtonTag, RestartButtonTag, OkButtonTag };

    ~TheoryQuestionViewController() override;

    const TheorySubject& subject() const { return subject_; }
    const QList<QuestionCard>& questions() const { return dataArr; }
    int position() const { return subIndex; }
    bool isAnswered() const { return isHaveSel; }
    ui::VideoPlayer* currentPlayer() const { return moviePlayer.get(); }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // Draws the page for subIndex; nothing happens when there is no question there.
    void loadData();
    void selBtnClick(ui::Button* sender);
    QString getSel(int index) const;
    void okBtnClick(ui::Button* sender);
    void delayPlayMoive();
    void myMovieFinishedCallback(const ui::Notification& notification);

    void nextBtnClick(ui::View* sender);
    void restartBtnClick(ui::View* sender);
    void clickedButtonAtIndex(ui::AlertView* alertView, int buttonIndex) override;

protected:
    explicit TheoryQuestionViewController(const TheorySubject& subject, QObject* parent = nullptr);

    // Moves on from an answered question.
    virtual void moveOn() = 0;
    // The confirmed restart.
    virtual void restart() = 0;
    virtual QString restartQuestion() const = 0;
    // A right answer (exams count it).
    virtual void answeredRight() {}

    // Stops the current video, ends its observation and lets it go.
    void releasePlayer();

    const TheorySubject& subject_;
    QList<QuestionCard> dataArr;
    int subIndex = 0;
    bool isHaveSel = false;
    std::unique_ptr<ui::VideoPlayer> moviePlayer;
    QPointer<ui::ScrollView> contenScroll;
    QPointer<ui::Button> okBtn;
    QPointer<ui::Label> rightLab;

private:
    void bindScene();
    // The steps of drawing a page, top to bottom; each adds its views to the page and gives
    // the height below them.
    ui::View* addPage();
    float addQuestionText(ui::View* page, const QuestionCard& question);
    float addMedia(ui::View* page, const QuestionCard& question, float y);
    float addOptions(ui::View* page, const QuestionCard& question, float y);
    float addVerdicts(ui::View* page, const QuestionCard& question, float y);
    // In the scroll view: the page as high as its content, the scroll view over the screen
    // between the bars, at the top.
    void fitPage(ui::View* page, float bottom);
    // Listens for the end of this page's video.
    void observePlayer();
    void showVerdict(bool right);
    // The page's video was playing, or its start fell due, while the page was covered: it
    // plays as soon as the page is back on screen.
    bool playOnAppear_ = false;
    quint64 drawings_ = 0;
    ui::StrongRef<ui::View> page_;
};
