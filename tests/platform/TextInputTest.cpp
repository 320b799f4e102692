// Text fields, text views and the keyboard notices they cause.
#include "support/Harness.h"

#include "platform/text/Keyboard.h"
#include "platform/text/KeyboardView.h"
#include "platform/system/NotificationCenter.h"
#include "platform/navigation/Screen.h"
#include "platform/text/TextField.h"
#include "platform/text/TextView.h"
#include "platform/navigation/Window.h"

#include <QApplication>
#include <QLineEdit>
#include <QRectF>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

using namespace ui;
using namespace ui::test;

namespace {

// Records every delegate call as a short line: "begin 1", "return 2", ...
class FieldLog : public TextFieldDelegate, public TextViewDelegate {
public:
    QStringList calls;
    bool allowBegin = true;
    bool allowEnd = true;
    bool allowChange = true;
    int shouldEndCalls = 0;
    std::function<void(TextField*)> onReturn;

    bool textFieldShouldBeginEditing(TextField*) override { return allowBegin; }
    void textFieldDidBeginEditing(TextField* f) override { calls << QStringLiteral("begin %1").arg(f->tag()); }
    bool textFieldShouldEndEditing(TextField*) override
    {
        ++shouldEndCalls;
        return allowEnd;
    }
    void textFieldDidEndEditing(TextField* f) override { calls << QStringLiteral("end %1").arg(f->tag()); }
    bool shouldChangeCharactersInRange(TextField*, int location, int length, const QString& text) override
    {
        calls << QStringLiteral("change %1 %2 %3").arg(location).arg(length).arg(text);
        return allowChange;
    }
    bool textFieldShouldReturn(TextField* f) override
    {
        calls << QStringLiteral("return %1").arg(f->tag());
        if (onReturn)
            onReturn(f);
        return true;
    }

    bool textViewShouldBeginEditing(TextView*) override { return allowBegin; }
    void textViewDidBeginEditing(TextView*) override { calls << QStringLiteral("view begin"); }
    bool textViewShouldEndEditing(TextView*) override
    {
        ++shouldEndCalls;
        return allowEnd;
    }
    void textViewDidEndEditing(TextView*) override { calls << QStringLiteral("view end"); }
    void textViewDidChange(TextView* v) override { calls << QStringLiteral("view change ") + v->text(); }
};

class TextInputTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Keyboard::reset();
        for (const QString& name : {KeyboardWillShowNotification, KeyboardDidShowNotification,
                                    KeyboardWillHideNotification, KeyboardDidHideNotification}) {
            NotificationCenter::defaultCenter().addObserver(&observer, name, [this](const Notification& n) {
                notices << n.name.mid(10);  // "WillShowNotification" ...
                lastInfo = n.userInfo;
                notices.last().chop(12);
            });
        }
        root = new View(Rect{0, 0, 320, 568});
        window()->addSubview(root);
        for (int i = 1; i <= 2; ++i) {
            auto* field = new TextField(Rect{20, 50.0f * i, 280, 30});
            field->setTag(i);
            field->setDelegate(&log);
            root->addSubview(field);
            fields << field;
        }
        processEvents();
    }
    void TearDown() override
    {
        Keyboard::reset();
        AppTest::TearDown();
    }

    QObject observer;
    QStringList notices;
    QVariantMap lastInfo;
    FieldLog log;
    View* root = nullptr;
    QList<TextField*> fields;
};

}  // namespace

TEST_F(TextInputTest, TypingChineseByTheInputMethodFillsTheField)
{
    TextField* field = fields[0];
    int changes = 0;
    field->addTarget(nullptr, [&](Control*) { ++changes; }, ControlEvent::EditingChanged);
    typeInto(field, QStringLiteral("张三"));
    typeInto(field, QStringLiteral("丰"));
    EXPECT_EQ(field->text(), QStringLiteral("张三丰"));
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(log.calls, (QStringList{"begin 1", "change 0 0 张三", "change 2 0 丰"}));

    // Setting the text from code is no user edit.
    field->setText(QStringLiteral("李四"));
    EXPECT_EQ(field->text(), QStringLiteral("李四"));
    EXPECT_EQ(changes, 2);

    // A delegate that refuses the change keeps the old text.
    log.allowChange = false;
    typeInto(field, QStringLiteral("五"));
    EXPECT_EQ(field->text(), QStringLiteral("李四"));
    EXPECT_EQ(changes, 2);
}

TEST_F(TextInputTest, TheReturnKeyAsksTheDelegateWhichMovesToTheNextField)
{
    // The usual form rule: Return passes to the field tagged one higher, the last one
    // gives up the keyboard.
    log.onReturn = [this](TextField* f) {
        if (auto* next = root->viewWithTag<TextField>(f->tag() + 1))
            next->becomeFirstResponder();
        else
            f->resignFirstResponder();
    };
    int exits = 0;
    fields[0]->addTarget(nullptr, [&](Control*) { ++exits; }, ControlEvent::EditingDidEndOnExit);

    fields[0]->becomeFirstResponder();
    QTest::keyClick(fields[0], Qt::Key_Return);
    EXPECT_TRUE(fields[1]->isFirstResponder());
    EXPECT_FALSE(fields[0]->isFirstResponder());
    EXPECT_EQ(exits, 1);
    QTest::keyClick(fields[1]->lineEdit(), Qt::Key_Enter);
    EXPECT_FALSE(fields[1]->isFirstResponder());
    EXPECT_EQ(log.calls, (QStringList{"begin 1", "return 1", "end 1", "begin 2", "return 2", "end 2"}));
    // One show for the whole form, one hide at its end.
    EXPECT_EQ(notices, (QStringList{"WillShow", "DidShow", "WillHide", "DidHide"}));
}

TEST_F(TextInputTest, TheDrawnKeyboardSlidesUpAndItsKeysTypeIntoTheFirstResponder)
{
    log.onReturn = [this](TextField* f) {
        if (auto* next = root->viewWithTag<TextField>(f->tag() + 1))
            next->becomeFirstResponder();
    };
    auto tapKey = [this](const QString& text) {
        KeyboardView* keyboard = Keyboard::view();
        ASSERT_NE(keyboard, nullptr);
        const KeyboardView::Key* key = keyboard->key(text);
        ASSERT_NE(key, nullptr) << text.toStdString();
        const QPointF centre = keyboard->rectInWindow(*key).center();
        tapAt(window(), {float(centre.x()), float(centre.y())});
    };

    tap(fields[0]);
    ASSERT_TRUE(fields[0]->isFirstResponder());
    KeyboardView* keyboard = Keyboard::view();
    ASSERT_NE(keyboard, nullptr);
    // It comes up from below the screen with the notices and rests in the keyboard's strip.
    EXPECT_TRUE(keyboard->isVisible());
    EXPECT_GT(keyboard->frame().y, 568 - 216);
    advance(250);
    EXPECT_EQ(keyboard->frame(), (Rect{0, 568 - 216, 320, 216}));
    screenshot(window(), "platform_keyboard_letters");

    for (const char* key : {"h", "i", "空格", "123", "4", "2", "ABC", "x", "删除"})
        tapKey(QString::fromUtf8(key));
    EXPECT_EQ(fields[0]->text(), "hi 42");
    EXPECT_TRUE(fields[0]->isFirstResponder());
    EXPECT_TRUE(log.calls.contains("change 3 0 4"));
    // The desktop keyboard and the input method go on typing beside it.
    QTest::keyClicks(fields[0]->lineEdit(), "!");
    typeInto(fields[0], QStringLiteral("好"));
    EXPECT_EQ(fields[0]->text(), "hi 42!好");

    // Return is the field's return: the delegate moves to the next field, the keyboard stays.
    tapKey("换行");
    EXPECT_TRUE(fields[1]->isFirstResponder());
    EXPECT_EQ(notices, (QStringList{"WillShow", "DidShow"}));
    tapKey("q");
    EXPECT_EQ(fields[1]->text(), "q");

    // A text view takes the keys too; its return starts a new line.
    auto* view = new TextView(Rect{20, 200, 280, 80});
    root->addSubview(view);
    processEvents();
    ASSERT_TRUE(view->becomeFirstResponder());
    for (const char* key : {"o", "k", "换行", "z"})
        tapKey(QString::fromUtf8(key));
    EXPECT_EQ(view->text(), "ok\nz");
    EXPECT_EQ(fields[1]->text(), "q");

    // Done: it slides away.
    ASSERT_TRUE(view->resignFirstResponder());
    EXPECT_FALSE(Keyboard::isVisible());
    advance(250);
    EXPECT_FALSE(keyboard->isVisible());
}

TEST_F(TextInputTest, SecureEntryHidesWhatIsTyped)
{
    TextField* field = fields[0];
    field->setSecureTextEntry(true);
    field->becomeFirstResponder();
    QTest::keyClicks(field->lineEdit(), "pw12");
    EXPECT_EQ(field->text(), "pw12");
    EXPECT_NE(field->lineEdit()->displayText(), "pw12");
    EXPECT_EQ(field->lineEdit()->displayText().size(), 4);
    field->setSecureTextEntry(false);
    EXPECT_EQ(field->lineEdit()->displayText(), "pw12");
}

TEST_F(TextInputTest, KeyboardNoticesComeOncePerShowAndHideWithTheKeyboardFrame)
{
    EXPECT_TRUE(fields[0]->becomeFirstResponder());
    EXPECT_EQ(notices, (QStringList{"WillShow", "DidShow"}));
    EXPECT_EQ(lastInfo.value(KeyboardFrameEndUserInfoKey).toRectF(), QRectF(0, 568 - 216, 320, 216));
    EXPECT_EQ(lastInfo.value(KeyboardFrameBeginUserInfoKey).toRectF(), QRectF(0, 568, 320, 216));
    EXPECT_DOUBLE_EQ(lastInfo.value(KeyboardAnimationDurationUserInfoKey).toDouble(), 0.25);
    EXPECT_TRUE(Keyboard::isVisible());
    EXPECT_EQ(Keyboard::firstResponder(), fields[0]);

    // Becoming first responder again, or moving to another field, posts nothing.
    fields[0]->becomeFirstResponder();
    fields[1]->becomeFirstResponder();
    tap(fields[0]);
    EXPECT_TRUE(fields[0]->isFirstResponder());
    EXPECT_EQ(notices.size(), 2);

    EXPECT_TRUE(fields[0]->resignFirstResponder());
    EXPECT_EQ(notices, (QStringList{"WillShow", "DidShow", "WillHide", "DidHide"}));
    EXPECT_EQ(lastInfo.value(KeyboardFrameEndUserInfoKey).toRectF(), QRectF(0, 568, 320, 216));
    fields[0]->resignFirstResponder();
    fields[1]->resignFirstResponder();
    EXPECT_EQ(notices.size(), 4);
    EXPECT_FALSE(Keyboard::isVisible());
    EXPECT_EQ(Keyboard::firstResponder(), nullptr);

    // A short screen keeps the keyboard at its foot.
    Screen::main().setSize({320, 480});
    fields[1]->becomeFirstResponder();
    EXPECT_EQ(lastInfo.value(KeyboardFrameEndUserInfoKey).toRectF(), QRectF(0, 480 - 216, 320, 216));
}

TEST_F(TextInputTest, EndingEditingOfAViewResignsTheFieldInside)
{
    typeInto(fields[1], "abc");
    ASSERT_TRUE(fields[1]->isFirstResponder());
    root->endEditing();
    EXPECT_FALSE(fields[1]->isFirstResponder());
    EXPECT_FALSE(fields[1]->lineEdit()->hasFocus());
    EXPECT_EQ(log.calls.last(), "end 2");
    EXPECT_EQ(notices, (QStringList{"WillShow", "DidShow", "WillHide", "DidHide"}));

    // A field leaving the screen gives the keyboard up as well.
    fields[0]->becomeFirstResponder();
    root->setHidden(true);
    EXPECT_FALSE(fields[0]->isFirstResponder());
    EXPECT_FALSE(Keyboard::isVisible());
    EXPECT_EQ(notices.size(), 8);
}

TEST_F(TextInputTest, EndingEditingOfAViewAsksTheInputButEndsItWhateverTheAnswer)
{
    auto* box = new TextView(Rect{20, 200, 280, 80});
    box->setDelegate(&log);
    root->addSubview(box);
    processEvents();
    for (const bool allow : {true, false}) {
        for (View* input : {static_cast<View*>(fields[0]), static_cast<View*>(box)}) {
            SCOPED_TRACE(std::string(allow ? "agrees, " : "refuses, ") + (input == box ? "text view" : "field"));
            log.allowEnd = true;
            if (input == box)
                box->becomeFirstResponder();
            else
                fields[0]->becomeFirstResponder();
            ASSERT_EQ(Keyboard::firstResponder(), input);
            log.allowEnd = allow;
            log.shouldEndCalls = 0;
            root->endEditing();
            EXPECT_EQ(log.shouldEndCalls, 1);
            EXPECT_EQ(Keyboard::firstResponder(), nullptr);
            EXPECT_FALSE(Keyboard::isVisible());
            EXPECT_FALSE(box->textEdit()->hasFocus());
        }
    }

    // A view beside the one being edited leaves it alone.
    log.allowEnd = true;
    fields[1]->becomeFirstResponder();
    auto* beside = new View(Rect{0, 0, 10, 10});
    window()->addSubview(beside);
    log.shouldEndCalls = 0;
    beside->endEditing();
    EXPECT_TRUE(fields[1]->isFirstResponder());
    EXPECT_EQ(log.shouldEndCalls, 0);
}

TEST_F(TextInputTest, TheDelegateCanKeepAFieldFromStartingOrEndingEditing)
{
    log.allowBegin = false;
    EXPECT_FALSE(fields[0]->becomeFirstResponder());
    tap(fields[0]);
    EXPECT_FALSE(fields[0]->isFirstResponder());
    EXPECT_FALSE(fields[0]->lineEdit()->hasFocus());
    EXPECT_TRUE(notices.isEmpty());

    log.allowBegin = true;
    fields[0]->becomeFirstResponder();
    log.allowEnd = false;
    EXPECT_FALSE(fields[0]->resignFirstResponder());
    EXPECT_FALSE(fields[1]->becomeFirstResponder());
    EXPECT_TRUE(fields[0]->isFirstResponder());
    EXPECT_EQ(notices.size(), 2);

    // A disabled field takes no keyboard.
    log.allowEnd = true;
    fields[0]->resignFirstResponder();
    fields[1]->setEnabled(false);
    EXPECT_FALSE(fields[1]->becomeFirstResponder());
}

TEST_F(TextInputTest, ATextViewReportsEditingAndSharesTheKeyboardWithFields)
{
    auto* box = new TextView(Rect{20, 200, 280, 80});
    box->setDelegate(&log);
    root->addSubview(box);
    processEvents();

    typeInto(box, QStringLiteral("教练很好\n"));
    EXPECT_TRUE(box->isFirstResponder());
    EXPECT_EQ(box->text(), QStringLiteral("教练很好\n"));
    box->setText(QStringLiteral("亲"));  // no change call for text set from code
    EXPECT_EQ(box->text(), QStringLiteral("亲"));

    fields[0]->becomeFirstResponder();
    EXPECT_FALSE(box->isFirstResponder());
    root->endEditing();
    EXPECT_EQ(log.calls, (QStringList{"view begin", "view change 教练很好\n", "view end", "begin 1", "end 1"}));
    EXPECT_EQ(notices, (QStringList{"WillShow", "DidShow", "WillHide", "DidHide"}));

    // A box that is not editable never takes the keyboard, by code or by touch.
    box->setEditable(false);
    log.calls.clear();
    EXPECT_FALSE(box->becomeFirstResponder());
    tap(box);
    EXPECT_FALSE(box->isFirstResponder());
    EXPECT_TRUE(log.calls.isEmpty());
    EXPECT_EQ(notices.size(), 4);

    // Colour and font reach the editor.
    box->setTextColor(QColor(0x86, 0x86, 0x86));
    EXPECT_EQ(box->textEdit()->palette().color(QPalette::Text), QColor(0x86, 0x86, 0x86));
}

TEST_F(TextInputTest, AFieldDeletedWhileEditingLowersTheKeyboard)
{
    fields[0]->becomeFirstResponder();
    delete fields[0];
    processEvents();
    EXPECT_FALSE(Keyboard::isVisible());
    EXPECT_EQ(notices, (QStringList{"WillShow", "DidShow", "WillHide", "DidHide"}));
}

TEST_F(TextInputTest, AFieldMadeFirstResponderBeforeItsScreenIsShownGetsTheCaretOnceShown)
{
    // As a screen does while it loads: the keyboard is up when the screen appears.
    auto* screen = new View(Rect{0, 0, 320, 568});
    auto* key = new TextField(Rect{10, 10, 300, 30});
    screen->addSubview(key);
    EXPECT_TRUE(key->becomeFirstResponder());
    EXPECT_EQ(notices, (QStringList{"WillShow", "DidShow"}));
    window()->addSubview(screen);
    processEvents();
    // Keys typed now go to the field.
    ASSERT_EQ(QApplication::focusWidget(), key->lineEdit());
    QTest::keyClicks(QApplication::focusWidget(), "jx");
    EXPECT_EQ(key->text(), "jx");
}

// A finger dragged down over a text box already at its top cannot move the text: it crosses
// the text, and still selects none of it, whether the box is edited or only read.
TEST_F(TextInputTest, ADragThatCannotScrollSelectsNoText)
{
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
        lines << QStringLiteral("第%1行：夜间行驶时应开启前照灯，会车时改用近光灯。").arg(i);
    for (const bool editable : {true, false}) {
        SCOPED_TRACE(editable ? "editable" : "read-only");
        auto* box = new TextView(Rect{10, 150, 300, 300});
        box->setEditable(editable);
        box->setSelectable(true);
        box->setText(lines.join('\n'));
        root->addSubview(box);
        processEvents();
        QScrollBar* bar = box->textEdit()->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0) << "the text is taller than its box";
        ASSERT_EQ(bar->value(), 0);
        {
            Finger finger(box, QPoint(40, 40));
            for (int step = 1; step <= 6; ++step) {
                advance(16);
                finger.moveTo(30.0f * step, 35.0f * step);
                EXPECT_EQ(bar->value(), 0);
                EXPECT_FALSE(box->textEdit()->textCursor().hasSelection()) << "step " << step;
            }
            finger.lift();
        }
        advance(1000);
        EXPECT_EQ(bar->value(), 0);
        EXPECT_FALSE(box->textEdit()->textCursor().hasSelection());
        delete box;
        processEvents();
    }
}
