#include "platform/scenes/AttributeRules.h"

#include "platform/lists/ScrollView.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/scenes/SceneValues.h"
#include "platform/text/DateText.h"
#include "platform/text/TextField.h"
#include "platform/text/TextView.h"
#include "platform/views/Button.h"
#include "platform/views/DatePicker.h"
#include "platform/views/SegmentedControl.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/View.h"

#include <QDebug>
#include <QMetaObject>
#include <functional>
#include <type_traits>
#include <vector>

namespace ui {

namespace {

using Attribute = ClassRegistry::Attribute;
using ViewSetter = ClassRegistry::ViewSetter;

Attribute invalid(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return Attribute::Invalid;
}

// How the value of one kind of attribute is read, and what is expected when it can't be.
// The key comes along for messages about the value.
template <class T> struct ValueKind {
    using Read = std::function<bool(const QString& key, const QString& value, T* out)>;
    ValueKind(bool (*reader)(const QString&, T*), const QString& expectedText)
        : read([reader](const QString&, const QString& value, T* out) { return reader(value, out); })
        , expected(expectedText)
    {
    }
    ValueKind(Read reader, const QString& expectedText) : read(std::move(reader)), expected(expectedText) {}
    Read read;
    QString expected;
};

ValueKind<QString> textValue()
{
    return {[](const QString&, const QString& value, QString* out) {
                *out = value;
                return true;
            },
            QString()};
}

ValueKind<bool> flagValue()
{
    return {scene::toBool, QStringLiteral("expected true or false")};
}

ValueKind<QColor> colorValue()
{
    return {scene::toColor, QStringLiteral("expected #RRGGBB, #RRGGBBAA or a colour name")};
}

ValueKind<QFont> fontValue()
{
    return {scene::toFont, QStringLiteral("expected size or size,bold")};
}

ValueKind<TextAlignment> alignmentValue()
{
    return {scene::toAlignment, QStringLiteral("expected left, center or right")};
}

// A length in points, not negative.
ValueKind<float> pointsValue(const QString& expected)
{
    return {[](const QString&, const QString& value, float* out) { return scene::toNumber(value, out) && *out >= 0; },
            expected};
}

// An image among the resources; a missing one is a warning, not an error (the view shows
// nothing there).
ValueKind<Image> imageValue()
{
    return {[](const QString& key, const QString& value, Image* out) {
                *out = Image::named(value);
                if (out->isNull())
                    qWarning("image '%s' (%s) is not among the resources", qPrintable(value), qPrintable(key));
                return true;
            },
            QString()};
}

// One of the given names, as the value of an enumeration.
template <class E> ValueKind<E> oneOf(std::initializer_list<std::pair<const char*, E>> names)
{
    const std::vector<std::pair<const char*, E>> table(names);
    QString expected = QStringLiteral("expected ");
    for (size_t i = 0; i < table.size(); ++i) {
        if (i > 0)
            expected += i + 1 == table.size() ? QStringLiteral(" or ") : QStringLiteral(", ");
        expected += QLatin1String(table[i].first);
    }
    return {[table](const QString&, const QString& value, E* out) {
                for (const auto& [name, e] : table) {
                    if (value == QLatin1String(name)) {
                        *out = e;
                        return true;
                    }
                }
                return false;
            },
            expected};
}

// One attribute of a class: its key (for a button's per-state attributes, the key without
// the state) and what a value of it does. The state is the normal one for every other class.
struct Rule {
    const char* key;
    std::function<Attribute(const QString& key, const QString& value, ControlStates state, ViewSetter* setter,
                            QString* error)>
        apply;
};

// A rule that reads the value as kind and hands it to apply(view, value), or to
// apply(view, value, state) for attributes that name a control state.
template <class V, class T, class Apply> Rule rule(const char* name, ValueKind<T> kind, Apply apply)
{
    return {name, [kind = std::move(kind), apply](const QString& key, const QString& value, ControlStates state,
                                                  ViewSetter* setter, QString* error) {
                T read{};
                if (!kind.read(key, value, &read))
                    return invalid(error, kind.expected);
                if constexpr (std::is_invocable_v<Apply, V*, const T&, ControlStates>)
                    *setter = [apply, read, state](View* v) { std::invoke(apply, static_cast<V*>(v), read, state); };
                else
                    *setter = [apply, read](View* v) { std::invoke(apply, static_cast<V*>(v), read); };
                return Attribute::Applied;
            }};
}

const Rule* findRule(const std::vector<Rule>& rules, const QString& key)
{
    for (const Rule& r : rules)
        if (key == QLatin1String(r.key))
            return &r;
    return nullptr;
}

// The attribute handler of a class whose attributes are all in the table.
ClassRegistry::AttributeHandler handlerFor(std::vector<Rule> rules)
{
    return [rules = std::move(rules)](const QString& key, const QString& value, ViewSetter* setter, QString* error) {
        const Rule* r = findRule(rules, key);
        return r ? r->apply(key, value, ControlState::Normal, setter, error) : Attribute::Unknown;
    };
}

std::vector<Rule> viewRules()
{
    using Border = std::pair<float, QColor>;
    const ValueKind<Border> border(
        [](const QString&, const QString& value, Border* out) {
            const qsizetype comma = value.indexOf(QLatin1Char(','));
            out->second = Qt::black;
            return scene::toNumber(comma < 0 ? value : value.left(comma), &out->first) && out->first >= 0 &&
                   (comma < 0 || scene::toColor(value.mid(comma + 1), &out->second));
        },
        QStringLiteral("expected width or width,#RRGGBB"));
    const ValueKind<float> alpha(
        [](const QString&, const QString& value, float* out) {
            return scene::toNumber(value, out) && *out >= 0 && *out <= 1;
        },
        QStringLiteral("expected a number from 0 to 1"));
    return {
        rule<View>("tag", ValueKind<int>(scene::toInt, QStringLiteral("expected a whole number")), &View::setTag),
        rule<View>("background", colorValue(), &View::setBackgroundColor),
        rule<View>("hidden", flagValue(), &View::setHidden),
        rule<View>("clips", flagValue(), &View::setClipsToBounds),
        rule<View>("interaction", flagValue(), &View::setUserInteractionEnabled),
        rule<View>("alpha", alpha, &View::setAlpha),
        rule<View>("radius", pointsValue(QStringLiteral("expected a corner radius in points")), &View::setCornerRadius),
        rule<View>("border", border, [](View* v, const Border& b) { v->setBorder(b.first, b.second); }),
    };
}

// The attributes every view that shows text takes, with the class's own.
template <class V> std::vector<Rule> textRules(std::vector<Rule> own)
{
    own.insert(own.end(), {rule<V>("text", textValue(), &V::setText), rule<V>("font", fontValue(), &V::setFont),
                           rule<V>("color", colorValue(), &V::setTextColor),
                           rule<V>("align", alignmentValue(), &V::setTextAlignment)});
    return own;
}

std::vector<Rule> labelRules()
{
    const ValueKind<int> lines([](const QString&, const QString& value,
                                  int* out) { return scene::toInt(value, out) && *out >= 0; },
                               QStringLiteral("expected a number of lines (0 for no limit)"));
    return textRules<Label>({rule<Label>("lines", lines, &Label::setNumberOfLines)});
}

std::vector<Rule> controlRules()
{
    return {
        rule<Control>("enabled", flagValue(), &Control::setEnabled),
        rule<Control>("selected", flagValue(), &Control::setSelected),
        rule<Control>("highlighted", flagValue(), &Control::setHighlighted),
    };
}

// A button's title, colours and images may name a state: "title.highlighted".
Attribute buttonAttribute(const QString& key, const QString& value, ViewSetter* setter, QString* error)
{
    static const Rule font = rule<Button>("font", fontValue(), &Button::setTitleFont);
    static const std::vector<Rule> perState = {
        rule<Button>("title", textValue(), &Button::setTitle),
        rule<Button>("titleColor", colorValue(), &Button::setTitleColor),
        rule<Button>("image", imageValue(), &Button::setImage),
        rule<Button>("backgroundImage", imageValue(), &Button::setBackgroundImage),
        rule<Button>("background", colorValue(), &Button::setStateBackgroundColor),
    };
    if (key == QLatin1String(font.key))
        return font.apply(key, value, ControlState::Normal, setter, error);
    QString base;
    ControlStates state = ControlState::Normal;
    const bool knownState = scene::splitStateKey(key, &base, &state);
    const Rule* r = findRule(perState, base);
    if (!r)
        return Attribute::Unknown;
    if (!knownState)
        return invalid(error, QStringLiteral("the state after '.' is normal, highlighted, selected or disabled"));
    // "background" alone is the view's own colour; with a state it is the button's.
    if (base == QLatin1String("background") && !key.contains(QLatin1Char('.')))
        return Attribute::Unknown;
    return r->apply(key, value, state, setter, error);
}

std::vector<Rule> imageViewRules()
{
    return {
        rule<ImageView>("image", imageValue(), &ImageView::setImage),
        rule<ImageView>("image.highlighted", imageValue(), &ImageView::setHighlightedImage),
        rule<ImageView>("mode",
                        ValueKind<ContentMode>(scene::toContentMode,
                                               QStringLiteral("expected scaleToFill, aspectFit, aspectFill, center, "
                                                              "top or left")),
                        &ImageView::setContentMode),
        rule<ImageView>("highlighted", flagValue(), &ImageView::setHighlighted),
    };
}

std::vector<Rule> textFieldRules()
{
    return textRules<TextField>({
        rule<TextField>("placeholder", textValue(), &TextField::setPlaceholder),
        rule<TextField>("placeholderColor", colorValue(), &TextField::setPlaceholderColor),
        rule<TextField>("secure", flagValue(), &TextField::setSecureTextEntry),
        rule<TextField>("clearsOnBeginEditing", flagValue(), &TextField::setClearsOnBeginEditing),
        rule<TextField>("borderStyle",
                        oneOf<TextBorderStyle>({{"none", TextBorderStyle::None}, {"line", TextBorderStyle::Line},
                                                {"bezel", TextBorderStyle::Bezel}, {"roundedRect", TextBorderStyle::RoundedRect}}),
                        &TextField::setBorderStyle),
        rule<TextField>("keyboard",
                        oneOf<KeyboardType>({{"default", KeyboardType::Default}, {"ascii", KeyboardType::ASCIICapable},
                                             {"numbersAndPunctuation", KeyboardType::NumbersAndPunctuation},
                                             {"url", KeyboardType::URL}, {"number", KeyboardType::NumberPad},
                                             {"phone", KeyboardType::PhonePad}, {"namePhone", KeyboardType::NamePhonePad},
                                             {"email", KeyboardType::EmailAddress}, {"decimal", KeyboardType::DecimalPad}}),
                        &TextField::setKeyboardType),
        rule<TextField>("returnKey",
                        oneOf<ReturnKeyType>({{"default", ReturnKeyType::Default}, {"go", ReturnKeyType::Go},
                                              {"join", ReturnKeyType::Join}, {"next", ReturnKeyType::Next},
                                              {"route", ReturnKeyType::Route}, {"search", ReturnKeyType::Search},
                                              {"send", ReturnKeyType::Send}, {"done", ReturnKeyType::Done}}),
                        &TextField::setReturnKeyType),
    });
}

std::vector<Rule> textViewRules()
{
    return textRules<TextView>({
        rule<TextView>("editable", flagValue(), &TextView::setEditable),
        rule<TextView>("selectable", flagValue(), &TextView::setSelectable),
        rule<TextView>("scrollEnabled", flagValue(), &TextView::setScrollEnabled),
    });
}

std::vector<Rule> scrollViewRules()
{
    return {
        rule<ScrollView>("contentSize", ValueKind<Size>(scene::toSize, QStringLiteral("expected width,height")),
                         &ScrollView::setContentSize),
        rule<ScrollView>("paging", flagValue(), &ScrollView::setPagingEnabled),
        rule<ScrollView>("scrollEnabled", flagValue(), &ScrollView::setScrollEnabled),
        rule<ScrollView>("bounces", flagValue(), &ScrollView::setBounces),
        rule<ScrollView>("showsIndicators", flagValue(),
                         [](ScrollView* s, bool on) {
                             s->setShowsHorizontalScrollIndicator(on);
                             s->setShowsVerticalScrollIndicator(on);
                         }),
    };
}

std::vector<Rule> tableViewRules()
{
    return {
        rule<TableView>("rowHeight", pointsValue(QStringLiteral("expected a height in points")),
                        &TableView::setRowHeight),
        rule<TableView>("separator",
                        oneOf<TableViewCellSeparatorStyle>({{"none", TableViewCellSeparatorStyle::None},
                                                            {"singleLine", TableViewCellSeparatorStyle::SingleLine}}),
                        &TableView::setSeparatorStyle),
        rule<TableView>("separatorColor", colorValue(), &TableView::setSeparatorColor),
        rule<TableView>("allowsSelection", flagValue(), &TableView::setAllowsSelection),
    };
}

std::vector<Rule> tableViewCellRules()
{
    return {
        rule<TableViewCell>("reuseIdentifier", textValue(), &TableViewCell::setReuseIdentifier),
        rule<TableViewCell>("selectionStyle",
                            oneOf<TableViewCellSelectionStyle>({{"none", TableViewCellSelectionStyle::None},
                                                                {"default", TableViewCellSelectionStyle::Default},
                                                                {"gray", TableViewCellSelectionStyle::Gray}, {"blue", TableViewCellSelectionStyle::Blue}}),
                            &TableViewCell::setSelectionStyle),
        rule<TableViewCell>(
            "accessory",
            oneOf<TableViewCellAccessoryType>(
                {{"none", TableViewCellAccessoryType::None},
                 {"disclosureIndicator", TableViewCellAccessoryType::DisclosureIndicator},
                 {"detailDisclosureButton", TableViewCellAccessoryType::DetailDisclosureButton},
                 {"checkmark", TableViewCellAccessoryType::Checkmark}}),
            &TableViewCell::setAccessoryType),
    };
}

// A day written "yyyy-MM-dd" (Gregorian).
ValueKind<QDate> dayValue()
{
    return {[](const QString&, const QString& value, QDate* out) {
                *out = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
                return out->isValid() && DateText::format(*out) == value;
            },
            QStringLiteral("expected a date yyyy-MM-dd")};
}

std::vector<Rule> datePickerRules()
{
    return {
        rule<DatePicker>("mode", oneOf<DatePickerMode>({{"date", DatePickerMode::Date}}),
                         &DatePicker::setDatePickerMode),
        rule<DatePicker>("date", dayValue(), &DatePicker::setDate),
        rule<DatePicker>("minimumDate", dayValue(), &DatePicker::setMinimumDate),
        rule<DatePicker>("maximumDate", dayValue(), &DatePicker::setMaximumDate),
    };
}

std::vector<Rule> segmentedControlRules()
{
    const ValueKind<QStringList> titles(
        [](const QString&, const QString& value, QStringList* out) {
            *out = value.split(QLatin1Char(','));
            return !value.isEmpty();
        },
        QStringLiteral("expected titles separated by commas"));
    const ValueKind<int> index([](const QString&, const QString& value,
                                  int* out) { return scene::toInt(value, out) && *out >= -1; },
                               QStringLiteral("expected a segment index (-1 for none)"));
    return {
        rule<SegmentedControl>("titles", titles, &SegmentedControl::setTitles),
        rule<SegmentedControl>("selectedSegmentIndex", index, &SegmentedControl::setSelectedSegmentIndex),
        rule<SegmentedControl>("tintColor", colorValue(), &SegmentedControl::setTintColor),
    };
}

// A construction attribute that picks one of the class's constructor arguments by name.
template <class E, class Make>
ClassRegistry::ConstructionAttribute constructedWith(ValueKind<E> kind, Make make)
{
    return [kind = std::move(kind), make](const QString& value, QString* error) {
        E e{};
        if (!kind.read(QString(), value, &e)) {
            *error = kind.expected;
            return ClassRegistry::ViewFactory();
        }
        return ClassRegistry::ViewFactory([make, e] { return static_cast<View*>(make(e)); });
    };
}

}  // namespace

std::vector<std::pair<const QMetaObject*, ClassRegistry::AttributeHandler>> builtinAttributeHandlers()
{
    std::vector<std::pair<const QMetaObject*, ClassRegistry::AttributeHandler>> handlers;
    handlers.emplace_back(&View::staticMetaObject, handlerFor(viewRules()));
    handlers.emplace_back(&Label::staticMetaObject, handlerFor(labelRules()));
    handlers.emplace_back(&Control::staticMetaObject, handlerFor(controlRules()));
    handlers.emplace_back(&Button::staticMetaObject, buttonAttribute);
    handlers.emplace_back(&ImageView::staticMetaObject, handlerFor(imageViewRules()));
    handlers.emplace_back(&ScrollView::staticMetaObject, handlerFor(scrollViewRules()));
    handlers.emplace_back(&TableView::staticMetaObject, handlerFor(tableViewRules()));
    handlers.emplace_back(&TableViewCell::staticMetaObject, handlerFor(tableViewCellRules()));
    handlers.emplace_back(&TextField::staticMetaObject, handlerFor(textFieldRules()));
    handlers.emplace_back(&TextView::staticMetaObject, handlerFor(textViewRules()));
    handlers.emplace_back(&DatePicker::staticMetaObject, handlerFor(datePickerRules()));
    handlers.emplace_back(&SegmentedControl::staticMetaObject, handlerFor(segmentedControlRules()));
    return handlers;
}

std::vector<std::pair<QString, ClassRegistry::ConstructionAttribute>> builtinConstructionAttributes()
{
    std::vector<std::pair<QString, ClassRegistry::ConstructionAttribute>> attributes;
    attributes.emplace_back(
        QStringLiteral("TableView.style"),
        constructedWith(oneOf<TableViewStyle>({{"plain", TableViewStyle::Plain}, {"grouped", TableViewStyle::Grouped}}),
                        [](TableViewStyle style) { return new TableView(Rect{}, style); }));
    attributes.emplace_back(QStringLiteral("TableViewCell.style"),
                          constructedWith(oneOf<TableViewCellStyle>({{"default", TableViewCellStyle::Default},
                                                                     {"value1", TableViewCellStyle::Value1}, {"value2", TableViewCellStyle::Value2},
                                                                     {"subtitle", TableViewCellStyle::Subtitle}}),
                                          [](TableViewCellStyle style) { return new TableViewCell(style, QString()); }));
    return attributes;
}

}  // namespace ui
