#include "shared/SchoolRow.h"

#include "core/KTSingletonClass.h"
#include "core/Read.h"
#include "platform/data/ImageLoader.h"
#include "platform/lists/TableViewCell.h"
#include "platform/navigation/Screen.h"
#include "platform/system/NotificationCenter.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "shared/RowParts.h"
#include "StyleNames.h"

#include <algorithm>

const QString SchoolRow::kChangeSchoolNTF = QStringLiteral("ChangeSchoolNTF");

int SchoolRow::litStars(const QJsonObject& record)
{
    return std::clamp(Read::integer(record.value(QStringLiteral("level"))), 0, 5);
}

QString SchoolRow::enrolmentText(const QJsonObject& record)
{
    return QStringLiteral("(已有%1人报名,%2学时)")
        .arg(Read::countText(record, QStringLiteral("trainnum")), Read::countText(record, QStringLiteral("traintime")));
}

QString SchoolRow::distanceText(const QJsonObject& record)
{
    const QString key = QStringLiteral("distance");
    if (!record.contains(key))
        return QStringLiteral("暂无距离");
    return KTSingletonClass::cacluteMiles(QJsonValue(Read::textOrEmpty(record, key)));
}

void SchoolRow::addLogo(ui::TableViewCell* cell, const QJsonObject& record)
{
    auto* logo = new ui::ImageView(ui::Rect{10, 15, 80, 80});
    logo->setClipsToBounds(true);
    logo->setContentMode(ui::ContentMode::ScaleAspectFill);
    cell->contentView()->addSubview(logo);
    ui::ImageLoader::shared().setImage(logo, Read::textOrEmpty(record, QStringLiteral("imgpath")),
                                       ui::Image::named(QStringLiteral("tempImg")));
}

void SchoolRow::fill(ui::TableViewCell* cell, const QJsonObject& record, int row,
                       std::function<void(ui::Button*)> infoClicked)
{
    const float width = ui::Screen::main().bounds().width;

    addLogo(cell, record);

    auto* info = new ui::Button(ui::Rect{10, 15, 80, 80});
    info->setTag(row);
    info->clickWithEvent(ui::ControlEvent::TouchUpInside, [info, infoClicked] {
        if (infoClicked)
            infoClicked(info);
    });
    cell->contentView()->addSubview(info);

    RowParts::addLabel(cell, ui::Rect{100, 15, width - 125, 18}, Read::textOrEmpty(record, QStringLiteral("schoolname")),
                         15, Style::rowName());

    const int lit = litStars(record);
    for (int i = 0; i < 5; ++i) {
        auto* star = new ui::ImageView(ui::Rect{100 + 20.0f * i, 40, 16, 16});
        star->setImage(ui::Image::named(i < lit ? QStringLiteral("Z_CommonImage_StarImgH_S")
                                                : QStringLiteral("Z_CommonImage_StarImgN_S")));
        cell->contentView()->addSubview(star);
    }

    RowParts::addLabel(cell, ui::Rect{100, 63, width - 125, 15}, enrolmentText(record), 12, Style::lightGrey());
    RowParts::addLabel(cell, ui::Rect{230, 48, 80, 15}, distanceText(record), 12, Style::lightGrey(),
                         ui::TextAlignment::Right);
    RowParts::addLabel(cell, ui::Rect{100, 85, width - 125, 15},
                         QStringLiteral("地址:%1").arg(Read::textOrEmpty(record, QStringLiteral("address"))), 12,
                         Style::lightGrey());
    RowParts::addSeparator(cell, kHeight - 1);
}

QVariantMap SchoolRow::changeSchoolObject(const QJsonObject& record)
{
    return QVariantMap{{QStringLiteral("schoolName"), Read::textOrEmpty(record, QStringLiteral("schoolname"))},
                       {QStringLiteral("schoolCode"), Read::textOrEmpty(record, QStringLiteral("schoolcode"))}};
}

void SchoolRow::postChangeSchoolNTF(const QJsonObject& record)
{
    ui::NotificationCenter::defaultCenter().post(kChangeSchoolNTF, changeSchoolObject(record));
}
