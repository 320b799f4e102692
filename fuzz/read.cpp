// The value readers: every value of a JSON document through every reader, and the bytes as a
// text through the integer reader.
#include "FuzzInput.h"
#include "core/Read.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    Read::integer(QString::fromUtf8(input));

    const auto document = ui::Json::parse(input);
    if (!document)
        return 0;
    fuzz::forEachValue(*document, [](const QJsonValue& value) {
        Read::integer(value);
        Read::flag(value);
        const QString text = Read::textOrEmpty(value);
        Read::countText(value);
        Read::textAsItComes(value);
        Read::textOnly(value);
        if (!value.isString() && (text == QLatin1String("(null)") || text == QLatin1String("null")))
            fuzz::broken("a reader gave \"(null)\" or \"null\"");
        if (value.isDouble()) {
            // A number's text reads back as the same number.
            const double number = value.toDouble();
            if (std::isfinite(number) && Read::numberText(number).toDouble() != number)
                fuzz::broken("a number's text does not read back");
        }
    });
    return 0;
}
