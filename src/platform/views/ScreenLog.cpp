#include "platform/views/ScreenLog.h"

#include <QFile>
#include <memory>

namespace ui {

namespace {
std::unique_ptr<QFile>& file()
{
    static std::unique_ptr<QFile> log;
    return log;
}
}  // namespace

void ScreenLog::open(const QString& path)
{
    auto log = std::make_unique<QFile>(path);
    if (log->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        file() = std::move(log);
}

bool ScreenLog::isOpen()
{
    return file() != nullptr;
}

void ScreenLog::note(const QString& what, const QString& text)
{
    if (!file())
        return;
    QString line = what + QStringLiteral(": ") + text;
    line.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    file()->write(line.toUtf8() + '\n');
    file()->flush();
}

}  // namespace ui
