#include "theory/TheoryExamViewController.h"

#include "platform/views/Label.h"
#include "platform/lists/ScrollView.h"
#include "theory/Subject1SucViewController.h"

void TheoryExamViewController::viewDidLoad()
{
    TheoryQuestionViewController::viewDidLoad();
    startExam();
}

void TheoryExamViewController::startExam()
{
    subIndex = 0;
    rightCount = 0;
    dataArr = subject_.examQuestions();
    if (contenScroll)
        contenScroll->setBackgroundColor(Qt::white);
    loadData();
    flashRightLab();
}

void TheoryExamViewController::flashRightLab()
{
    if (rightLab)
        rightLab->setText(QStringLiteral("得分：%1").arg(rightCount));
}

void TheoryExamViewController::answeredRight()
{
    rightCount += subject_.points;
    flashRightLab();
}

void TheoryExamViewController::moveOn()
{
    subIndex += 1;
    // The exam ends after its full length, or after the last question of a bank too small
    // to fill it.
    if (subIndex >= subject_.examLength || subIndex >= dataArr.size()) {
        showResult();
        return;
    }
    loadData();
}

void TheoryExamViewController::showResult()
{
    pushScreen<Subject1SucViewController>([this](auto& result) {
        result.setPageType(subject_.pageType);
        result.setShowPoint(rightCount);
    });
}

void TheoryExamViewController::restart()
{
    startExam();
}

QString TheoryExamViewController::restartQuestion() const
{
    return QStringLiteral("确定要重新模拟考试吗？");
}

