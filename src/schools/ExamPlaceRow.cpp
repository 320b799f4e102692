#include "schools/ExamPlaceRow.h"

#include "core/Read.h"
#include "platform/data/ImageLoader.h"
#include "platform/lists/TableViewCell.h"
#include "platform/navigation/Screen.h"
#include "platform/views/ImageView.h"
#include "shared/RowParts.h"
#include "StyleNames.h"

QString ExamPlaceRow::examineesText(const QJsonObject& record)
{
    return QStringLiteral("(已考人数:%1)").arg(Read::countText(record, QStringLiteral("studentnum")));
}

QString ExamPlaceRow::passRateText(const QJsonObject& record)
{
    return QStringLiteral("通过率:%1％").arg(Read::countText(record, QStringLiteral("passrate")));
}

QString ExamPlaceRow::addressText(const QJsonObject& record)
{
    return QStringLiteral("地址:%1").arg(Read::textOrEmpty(record, QStringLiteral("address")));
}

QString ExamPlaceRow::distanceText(const QJsonObject& record)
{
    const QString key = QStringLiteral("distance");
    if (!record.contains(key))
        return QStringLiteral("暂无距离");
    return Read::textOrEmpty(record, key);
}

void ExamPlaceRow::fill(ui::TableViewCell* cell, const QJsonObject& record)
{
    const float width = ui::Screen::main().bounds().width;

    auto* picture = new ui::ImageView(ui::Rect{10, 15, 80, 80});
    picture->setClipsToBounds(true);
    picture->setContentMode(ui::ContentMode::ScaleAspectFill);
    cell->contentView()->addSubview(picture);
    ui::ImageLoader::shared().setImage(picture, Read::textOrEmpty(record, QStringLiteral("imgpath")),
                                       ui::Image::named(QStringLiteral("tempImg")));

    RowParts::addLabel(cell, ui::Rect{100, 15, width - 125, 18}, Read::textOrEmpty(record, QStringLiteral("name")), 15,
                         Style::rowName());
    RowParts::addLabel(cell, ui::Rect{100, 37, width - 125, 15}, examineesText(record), 12,
                         Style::lightGrey());
    RowParts::addLabel(cell, ui::Rect{100, 59, width - 125, 15}, passRateText(record), 12,
                         Style::lightGrey());
    RowParts::addLabel(cell, ui::Rect{100, 78, width - 125, 15}, addressText(record), 12, Style::lightGrey());
    RowParts::addLabel(cell, ui::Rect{230, 48, 80, 15}, distanceText(record), 12, Style::lightGrey(),
                         ui::TextAlignment::Right);
    RowParts::addSeparator(cell, kHeight - 1);
}
