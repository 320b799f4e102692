#include "theory/TheoryPracticeViewController.h"

#include "core/Read.h"

#include "platform/navigation/NavigationController.h"
#include "platform/lists/ScrollView.h"
#include "platform/data/UserDefaults.h"

int TheoryPracticeViewController::storedPosition(const QString& key)
{
    const QString stored = ui::UserDefaults::standard().stringForKey(key);
    if (stored.isEmpty())
        return 0;
    return std::max(0, Read::integer(stored));
}

void TheoryPracticeViewController::viewDidLoad()
{
    TheoryQuestionViewController::viewDidLoad();
    subIndex = storedPosition(subject_.practiceKey);
    dataArr = subject_.allQuestions();
    if (contenScroll)
        contenScroll->setBackgroundColor(Qt::white);
    loadData();
}

void TheoryPracticeViewController::moveOn()
{
    subIndex += 1;
    loadData();
}

void TheoryPracticeViewController::restart()
{
    subIndex = 0;
    loadData();
}

QString TheoryPracticeViewController::restartQuestion() const
{
    return QStringLiteral("确定要重新练习吗？");
}

void TheoryPracticeViewController::backAction()
{
    ui::UserDefaults& defaults = ui::UserDefaults::standard();
    defaults.setString(QString::number(subIndex), subject_.practiceKey);
    defaults.synchronize();
    TheoryQuestionViewController::backAction();
}
