#include "platform/views/ProgressHUD.h"
#include "platform/views/ProgressHUDPrivate.h"

#include "platform/views/Font.h"
#include "platform/views/Label.h"
#include "platform/views/ScreenLog.h"
#include "platform/views/TextLayout.h"
#include "platform/system/Scheduler.h"
#include "platform/navigation/Screen.h"
#include "platform/navigation/Window.h"

#include <QPointer>
#include <algorithm>

namespace ui {

namespace {

// The overlay's view: a dark rounded box with the text; with the mask it spreads over the
// whole window (transparent) so no touch reaches the screen below.
class HudView : public View {
public:
    HudView()
    {
        box = new View();
        box->setBackgroundColor(QColor(0, 0, 0, 200));
        box->setCornerRadius(10);
        label = new Label();
        label->setFont(systemFont(15));
        label->setTextColor(Qt::white);
        label->setTextAlignment(TextAlignment::Center);
        label->setNumberOfLines(0);
        box->addSubview(label);
        addSubview(box);
    }
    void present(const QString& text, bool mask)
    {
        const Rect screen = Screen::main().bounds();
        const float width = std::min(240.0f, std::max(100.0f, label->font().pixelSize() * float(text.size()) + 32));
        label->setText(text);
        // The box never grows past most of the screen; a longer text is cut off at its foot.
        const float textHeight = std::clamp(label->textHeight(width - 24), 20.0f, screen.height * 0.6f);
        const float height = textHeight + 36;
        const Rect boxFrame{(screen.width - width) / 2, (screen.height - height) / 2, width, height};
        label->setFrame({12, 18, width - 24, textHeight});
        if (mask) {
            setFrame(screen);
            box->setFrame(boxFrame);
        } else {
            setFrame(boxFrame);
            box->setFrame({0, 0, width, height});
        }
    }
    View* box;
    Label* label;
};

struct State {
    ProgressHUD::Kind kind = ProgressHUD::Kind::None;
    QString text;
    QList<ProgressHUD::Event> history;
    QPointer<HudView> view;
    Scheduler::Id hideTimer = 0;
    std::function<void(View*)> shown;
};

State& state()
{
    static State s;
    return s;
}

void show(ProgressHUD::Kind kind, const QString& fullText, bool mask)
{
    const QString text = TextLayout::shownText(fullText);
    State& s = state();
    if (s.hideTimer) {
        Scheduler::instance().cancel(s.hideTimer);
        s.hideTimer = 0;
    }
    s.kind = kind;
    s.text = text;
    s.history.append({kind, text});
    if (ScreenLog::isOpen()) {
        static const char* const names[] = {"overlay", "overlay status", "overlay error", "overlay success", "overlay info"};
        ScreenLog::note(QString::fromLatin1(names[int(kind)]), text);
    }
    if (Window* window = Window::keyWindow()) {
        if (!s.view || s.view->parentWidget() != window) {
            s.view = new HudView();
            window->addOverlay(s.view);
        }
        s.view->present(text, mask);
        s.view->setHidden(false);
        window->raiseOverlays();
        if (s.shown)
            s.shown(s.view);
    }
    if (kind != ProgressHUD::Kind::Status) {
        s.hideTimer = after(ProgressHUD::displayDuration(text), [] {
            state().hideTimer = 0;
            ProgressHUD::dismiss();
        });
    }
}

}  // namespace

void ProgressHUDPrivate::setShownHandler(std::function<void(View*)> handler)
{
    state().shown = std::move(handler);
}

void ProgressHUD::showWithStatus(const QString& status, bool clearMask)
{
    show(Kind::Status, status, clearMask);
}

void ProgressHUD::dismiss()
{
    State& s = state();
    if (s.hideTimer) {
        Scheduler::instance().cancel(s.hideTimer);
        s.hideTimer = 0;
    }
    s.kind = Kind::None;
    s.text.clear();
    if (s.view)
        s.view->setHidden(true);
}

void ProgressHUD::showErrorWithStatus(const QString& text)
{
    show(Kind::Error, text, false);
}

void ProgressHUD::showSuccessWithStatus(const QString& text)
{
    show(Kind::Success, text, false);
}

void ProgressHUD::showInfoWithStatus(const QString& text)
{
    show(Kind::Info, text, false);
}

bool ProgressHUD::isVisible()
{
    return state().kind != Kind::None;
}

ProgressHUD::Kind ProgressHUD::currentKind()
{
    return state().kind;
}

QString ProgressHUD::currentText()
{
    return state().text;
}

QList<ProgressHUD::Event> ProgressHUD::history()
{
    return state().history;
}

void ProgressHUD::clearHistory()
{
    state().history.clear();
}

double ProgressHUD::displayDuration(const QString& text)
{
    return std::clamp(0.5 + 0.06 * double(text.size()), 1.5, 5.0);
}

}  // namespace ui
