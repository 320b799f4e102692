#include "platform/ClassRegistry.h"

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/SceneFile.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "platform/View.h"
#include "platform/ViewController.h"

#include <QDebug>
#include <QHash>
#include <QMetaObject>

namespace ui {

namespace {

using Attribute = ClassRegistry::Attribute;
using ViewSetter = ClassRegistry::ViewSetter;

struct ViewEntry {
    const QMetaObject* meta = nullptr;
    ClassRegistry::ViewFactory factory;
};

struct Registry {
    QHash<QString, ClassRegistry::ControllerFactory> controllers;
    QHash<QString, ViewEntry> views;
    QHash<const QMetaObject*, QList<ClassRegistry::AttributeHandler>> attributes;
    QHash<QString, ClassRegistry::ConstructionAttribute> construction;  // "Class.key"
    QHash<const QMetaObject*, ClassRegistry::SubviewHost> hosts;
};

// Kinds written in lower case in scene files, and the class each one makes.
QString kindAlias(const QString& kind)
{
    static const std::pair<const char*, const char*> aliases[] = {
        {"view", "View"},
        {"label", "Label"},
        {"button", "Button"},
        {"imageview", "ImageView"},
        {"scrollview", "ScrollView"},
        {"tableview", "TableView"},
        {"tableviewcell", "TableViewCell"},
        {"textfield", "TextField"},
        {"textview", "TextView"},
    };
    for (const auto& [alias, name] : aliases)
        if (kind == QLatin1String(alias))
            return QString::fromLatin1(name);
    return {};
}

template <class T> ViewSetter setterFor(std::function<void(T*)> apply)
{
    return [apply = std::move(apply)](View* v) { apply(static_cast<T*>(v)); };
}

Attribute invalid(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return Attribute::Invalid;
}

Attribute viewAttribute(const QString& key, const QString& value, ViewSetter* setter, QString* error)
{
    if (key == QLatin1String("tag")) {
        int tag = 0;
        if (!scene::toInt(value, &tag))
            return invalid(error, QStringLiteral("expected a whole number"));
        *setter = [tag](View* v) { v->setTag(tag); };
    } else if (key == QLatin1String("background")) {
        QColor c;
        if (!scene::toColor(value, &c))
            return invalid(error, QStringLiteral("expected #RRGGBB, #RRGGBBAA or a colour name"));
        *setter = [c](View* v) { v->setBackgroundColor(c); };
    } else if (key == QLatin1String("hidden") || key == QLatin1String("clips") ||
               key == QLatin1String("interaction")) {
        bool on = false;
        if (!scene::toBool(value, &on))
            return invalid(error, QStringLiteral("expected true or false"));
        if (key == QLatin1String("hidden"))
            *setter = [on](View* v) { v->setHidden(on); };
        else if (key == QLatin1String("clips"))
            *setter = [on](View* v) { v->setClipsToBounds(on); };
        else
            *setter = [on](View* v) { v->setUserInteractionEnabled(on); };
    } else if (key == QLatin1String("alpha")) {
        float a = 1;
        if (!scene::toNumber(value, &a) || a < 0 || a > 1)
            return invalid(error, QStringLiteral("expected a number from 0 to 1"));
        *setter = [a](View* v) { v->setAlpha(a); };
    } else if (key == QLatin1String("radius")) {
        float r = 0;
        if (!scene::toNumber(value, &r) || r < 0)
            return invalid(error, QStringLiteral("expected a corner radius in points"));
        *setter = [r](View* v) { v->setCornerRadius(r); };
    } else if (key == QLatin1String("border")) {
        const qsizetype comma = value.indexOf(QLatin1Char(','));
        float width = 0;
        QColor color = Qt::black;
        if (!scene::toNumber(comma < 0 ? value : value.left(comma), &width) || width < 0 ||
            (comma >= 0 && !scene::toColor(value.mid(comma + 1), &color)))
            return invalid(error, QStringLiteral("expected width or width,#RRGGBB"));
        *setter = [width, color](View* v) { v->setBorder(width, color); };
    } else {
        return Attribute::Unknown;
    }
    return Attribute::Applied;
}

// Text attributes shared by labels and, once they exist, text fields and text views.
Attribute labelAttribute(const QString& key, const QString& value, ViewSetter* setter, QString* error)
{
    if (key == QLatin1String("text")) {
        *setter = setterFor<Label>([value](Label* l) { l->setText(value); });
    } else if (key == QLatin1String("font")) {
        QFont font;
        if (!scene::toFont(value, &font))
            return invalid(error, QStringLiteral("expected size or size,bold"));
        *setter = setterFor<Label>([font](Label* l) { l->setFont(font); });
    } else if (key == QLatin1String("color")) {
        QColor c;
        if (!scene::toColor(value, &c))
            return invalid(error, QStringLiteral("expected #RRGGBB, #RRGGBBAA or a colour name"));
        *setter = setterFor<Label>([c](Label* l) { l->setTextColor(c); });
    } else if (key == QLatin1String("align")) {
        TextAlignment a;
        if (!scene::toAlignment(value, &a))
            return invalid(error, QStringLiteral("expected left, center or right"));
        *setter = setterFor<Label>([a](Label* l) { l->setTextAlignment(a); });
    } else if (key == QLatin1String("lines")) {
        int n = 1;
        if (!scene::toInt(value, &n) || n < 0)
            return invalid(error, QStringLiteral("expected a number of lines (0 for no limit)"));
        *setter = setterFor<Label>([n](Label* l) { l->setNumberOfLines(n); });
    } else {
        return Attribute::Unknown;
    }
    return Attribute::Applied;
}

Image namedImage(const QString& name, const QString& key)
{
    const Image image = Image::named(name);
    if (image.isNull())
        qWarning("image '%s' (%s) is not among the resources", qPrintable(name), qPrintable(key));
    return image;
}

Attribute controlAttribute(const QString& key, const QString& value, ViewSetter* setter, QString* error)
{
    if (key != QLatin1String("enabled") && key != QLatin1String("selected") && key != QLatin1String("highlighted"))
        return Attribute::Unknown;
    bool on = false;
    if (!scene::toBool(value, &on))
        return invalid(error, QStringLiteral("expected true or false"));
    if (key == QLatin1String("enabled"))
        *setter = setterFor<Control>([on](Control* c) { c->setEnabled(on); });
    else if (key == QLatin1String("selected"))
        *setter = setterFor<Control>([on](Control* c) { c->setSelected(on); });
    else
        *setter = setterFor<Control>([on](Control* c) { c->setHighlighted(on); });
    return Attribute::Applied;
}

Attribute buttonAttribute(const QString& key, const QString& value, ViewSetter* setter, QString* error)
{
    if (key == QLatin1String("font")) {
        QFont font;
        if (!scene::toFont(value, &font))
            return invalid(error, QStringLiteral("expected size or size,bold"));
        *setter = setterFor<Button>([font](Button* b) { b->setTitleFont(font); });
        return Attribute::Applied;
    }
    QString base;
    ControlStates state = ControlState::Normal;
    if (!scene::splitStateKey(key, &base, &state)) {
        if (base == QLatin1String("title") || base == QLatin1String("titleColor") || base == QLatin1String("image") ||
            base == QLatin1String("backgroundImage") || base == QLatin1String("background"))
            return invalid(error, QStringLiteral("the state after '.' is normal, highlighted, selected or disabled"));
        return Attribute::Unknown;
    }
    const bool stated = key.contains(QLatin1Char('.'));
    if (base == QLatin1String("title")) {
        *setter = setterFor<Button>([value, state](Button* b) { b->setTitle(value, state); });
    } else if (base == QLatin1String("titleColor")) {
        QColor c;
        if (!scene::toColor(value, &c))
            return invalid(error, QStringLiteral("expected #RRGGBB, #RRGGBBAA or a colour name"));
        *setter = setterFor<Button>([c, state](Button* b) { b->setTitleColor(c, state); });
    } else if (base == QLatin1String("image")) {
        const Image image = namedImage(value, key);
        *setter = setterFor<Button>([image, state](Button* b) { b->setImage(image, state); });
    } else if (base == QLatin1String("backgroundImage")) {
        const Image image = namedImage(value, key);
        *setter = setterFor<Button>([image, state](Button* b) { b->setBackgroundImage(image, state); });
    } else if (base == QLatin1String("background") && stated) {
        // "background" alone is the view's own colour; with a state it is the button's.
        QColor c;
        if (!scene::toColor(value, &c))
            return invalid(error, QStringLiteral("expected #RRGGBB, #RRGGBBAA or a colour name"));
        *setter = setterFor<Button>([c, state](Button* b) { b->setStateBackgroundColor(c, state); });
    } else {
        return Attribute::Unknown;
    }
    return Attribute::Applied;
}

Attribute imageViewAttribute(const QString& key, const QString& value, ViewSetter* setter, QString* error)
{
    if (key == QLatin1String("image")) {
        const Image image = namedImage(value, key);
        *setter = setterFor<ImageView>([image](ImageView* v) { v->setImage(image); });
    } else if (key == QLatin1String("image.highlighted")) {
        const Image image = namedImage(value, key);
        *setter = setterFor<ImageView>([image](ImageView* v) { v->setHighlightedImage(image); });
    } else if (key == QLatin1String("mode")) {
        ContentMode mode;
        if (!scene::toContentMode(value, &mode))
            return invalid(error, QStringLiteral("expected scaleToFill, aspectFit, aspectFill, center, top or left"));
        *setter = setterFor<ImageView>([mode](ImageView* v) { v->setContentMode(mode); });
    } else if (key == QLatin1String("highlighted")) {
        bool on = false;
        if (!scene::toBool(value, &on))
            return invalid(error, QStringLiteral("expected true or false"));
        *setter = setterFor<ImageView>([on](ImageView* v) { v->setHighlighted(on); });
    } else {
        return Attribute::Unknown;
    }
    return Attribute::Applied;
}

// "name" among the given names, as the value of an enumeration.
template <class E>
bool pick(const QString& value, std::initializer_list<std::pair<const char*, E>> names, E* out)
{
    for (const auto& [name, e] : names) {
        if (value == QLatin1String(name)) {
            *out = e;
            return true;
        }
    }
    return false;
}

Attribute boolAttribute(const QString& value, QString* error, bool* on)
{
    if (!scene::toBool(value, on))
        return invalid(error, QStringLiteral("expected true or false"));
    return Attribute::Applied;
}

Attribute textFieldAttribute(const QString& key, const QString& value, ViewSetter* setter, QString* error)
{
    if (key == QLatin1String("text")) {
        *setter = setterFor<TextField>([value](TextField* f) { f->setText(value); });
    } else if (key == QLatin1String("placeholder")) {
        *setter = setterFor<TextField>([value](TextField* f) { f->setPlaceholder(value); });
    } else if (key == QLatin1String("font")) {
        QFont font;
        if (!scene::toFont(value, &font))
            return invalid(error, QStringLiteral("expected size or size,bold"));
        *setter = setterFor<TextField>([font](TextField* f) { f->setFont(font); });
    } else if (key == QLatin1String("color") || key == QLatin1String("placeholderColor")) {
        QColor c;
        if (!scene::toColor(value, &c))
            return invalid(error, QStringLiteral("expected #RRGGBB, #RRGGBBAA or a colour name"));
        if (key == QLatin1String("color"))
            *setter = setterFor<TextField>([c](TextField* f) { f->setTextColor(c); });
        else
            *setter = setterFor<TextField>([c](TextField* f) { f->setPlaceholderColor(c); });
    } else if (key == QLatin1String("align")) {
        TextAlignment a;
        if (!scene::toAlignment(value, &a))
            return invalid(error, QStringLiteral("expected left, center or right"));
        *setter = setterFor<TextField>([a](TextField* f) { f->setTextAlignment(a); });
    } else if (key == QLatin1String("secure") || key == QLatin1String("clearsOnBeginEditing")) {
        bool on = false;
        if (boolAttribute(value, error, &on) == Attribute::Invalid)
            return Attribute::Invalid;
        if (key == QLatin1String("secure"))
            *setter = setterFor<TextField>([on](TextField* f) { f->setSecureTextEntry(on); });
        else
            *setter = setterFor<TextField>([on](TextField* f) { f->setClearsOnBeginEditing(on); });
    } else if (key == QLatin1String("borderStyle")) {
        TextBorderStyle style;
        if (!pick(value,
                  {std::pair{"none", TextBorderStyle::None}, {"line", TextBorderStyle::Line},
                   {"bezel", TextBorderStyle::Bezel}, {"roundedRect", TextBorderStyle::RoundedRect}},
                  &style))
            return invalid(error, QStringLiteral("expected none, line, bezel or roundedRect"));
        *setter = setterFor<TextField>([style](TextField* f) { f->setBorderStyle(style); });
    } else if (key == QLatin1String("keyboard")) {
        KeyboardType type;
        if (!pick(value,
                  {std::pair{"default", KeyboardType::Default}, {"ascii", KeyboardType::ASCIICapable},
                   {"numbersAndPunctuation", KeyboardType::NumbersAndPunctuation}, {"url", KeyboardType::URL},
                   {"number", KeyboardType::NumberPad}, {"phone", KeyboardType::PhonePad},
                   {"namePhone", KeyboardType::NamePhonePad}, {"email", KeyboardType::EmailAddress},
                   {"decimal", KeyboardType::DecimalPad}},
                  &type))
            return invalid(error, QStringLiteral("expected default, ascii, numbersAndPunctuation, url, number, phone, "
                                                 "namePhone, email or decimal"));
        *setter = setterFor<TextField>([type](TextField* f) { f->setKeyboardType(type); });
    } else if (key == QLatin1String("returnKey")) {
        ReturnKeyType type;
        if (!pick(value,
                  {std::pair{"default", ReturnKeyType::Default}, {"go", ReturnKeyType::Go},
                   {"join", ReturnKeyType::Join}, {"next", ReturnKeyType::Next}, {"route", ReturnKeyType::Route},
                   {"search", ReturnKeyType::Search}, {"send", ReturnKeyType::Send}, {"done", ReturnKeyType::Done}},
                  &type))
            return invalid(error, QStringLiteral("expected default, go, join, next, route, search, send or done"));
        *setter = setterFor<TextField>([type](TextField* f) { f->setReturnKeyType(type); });
    } else {
        return Attribute::Unknown;
    }
    return Attribute::Applied;
}

Attribute textViewAttribute(const QString& key, const QString& value, ViewSetter* setter, QString* error)
{
    if (key == QLatin1String("text")) {
        *setter = setterFor<TextView>([value](TextView* v) { v->setText(value); });
    } else if (key == QLatin1String("font")) {
        QFont font;
        if (!scene::toFont(value, &font))
            return invalid(error, QStringLiteral("expected size or size,bold"));
        *setter = setterFor<TextView>([font](TextView* v) { v->setFont(font); });
    } else if (key == QLatin1String("color")) {
        QColor c;
        if (!scene::toColor(value, &c))
            return invalid(error, QStringLiteral("expected #RRGGBB, #RRGGBBAA or a colour name"));
        *setter = setterFor<TextView>([c](TextView* v) { v->setTextColor(c); });
    } else if (key == QLatin1String("align")) {
        TextAlignment a;
        if (!scene::toAlignment(value, &a))
            return invalid(error, QStringLiteral("expected left, center or right"));
        *setter = setterFor<TextView>([a](TextView* v) { v->setTextAlignment(a); });
    } else if (key == QLatin1String("editable") || key == QLatin1String("selectable") ||
               key == QLatin1String("scrollEnabled")) {
        bool on = false;
        if (boolAttribute(value, error, &on) == Attribute::Invalid)
            return Attribute::Invalid;
        if (key == QLatin1String("editable"))
            *setter = setterFor<TextView>([on](TextView* v) { v->setEditable(on); });
        else if (key == QLatin1String("selectable"))
            *setter = setterFor<TextView>([on](TextView* v) { v->setSelectable(on); });
        else
            *setter = setterFor<TextView>([on](TextView* v) { v->setScrollEnabled(on); });
    } else {
        return Attribute::Unknown;
    }
    return Attribute::Applied;
}

Attribute scrollViewAttribute(const QString& key, const QString& value, ViewSetter* setter, QString* error)
{
    if (key == QLatin1String("contentSize")) {
        Size size;
        if (!scene::toSize(value, &size))
            return invalid(error, QStringLiteral("expected width,height"));
        *setter = setterFor<ScrollView>([size](ScrollView* s) { s->setContentSize(size); });
        return Attribute::Applied;
    }
    if (key != QLatin1String("paging") && key != QLatin1String("scrollEnabled") && key != QLatin1String("bounces") &&
        key != QLatin1String("showsIndicators"))
        return Attribute::Unknown;
    bool on = false;
    if (boolAttribute(value, error, &on) == Attribute::Invalid)
        return Attribute::Invalid;
    if (key == QLatin1String("paging")) {
        *setter = setterFor<ScrollView>([on](ScrollView* s) { s->setPagingEnabled(on); });
    } else if (key == QLatin1String("scrollEnabled")) {
        *setter = setterFor<ScrollView>([on](ScrollView* s) { s->setScrollEnabled(on); });
    } else if (key == QLatin1String("bounces")) {
        *setter = setterFor<ScrollView>([on](ScrollView* s) { s->setBounces(on); });
    } else {
        *setter = setterFor<ScrollView>([on](ScrollView* s) {
            s->setShowsHorizontalScrollIndicator(on);
            s->setShowsVerticalScrollIndicator(on);
        });
    }
    return Attribute::Applied;
}

Attribute tableViewAttribute(const QString& key, const QString& value, ViewSetter* setter, QString* error)
{
    if (key == QLatin1String("rowHeight")) {
        float h = 0;
        if (!scene::toNumber(value, &h) || h < 0)
            return invalid(error, QStringLiteral("expected a height in points"));
        *setter = setterFor<TableView>([h](TableView* t) { t->setRowHeight(h); });
    } else if (key == QLatin1String("separator")) {
        TableViewCellSeparatorStyle style;
        if (!pick(value,
                  {std::pair{"none", TableViewCellSeparatorStyle::None},
                   {"singleLine", TableViewCellSeparatorStyle::SingleLine}},
                  &style))
            return invalid(error, QStringLiteral("expected none or singleLine"));
        *setter = setterFor<TableView>([style](TableView* t) { t->setSeparatorStyle(style); });
    } else if (key == QLatin1String("separatorColor")) {
        QColor c;
        if (!scene::toColor(value, &c))
            return invalid(error, QStringLiteral("expected #RRGGBB, #RRGGBBAA or a colour name"));
        *setter = setterFor<TableView>([c](TableView* t) { t->setSeparatorColor(c); });
    } else if (key == QLatin1String("allowsSelection")) {
        bool on = false;
        if (boolAttribute(value, error, &on) == Attribute::Invalid)
            return Attribute::Invalid;
        *setter = setterFor<TableView>([on](TableView* t) { t->setAllowsSelection(on); });
    } else {
        return Attribute::Unknown;
    }
    return Attribute::Applied;
}

Attribute tableViewCellAttribute(const QString& key, const QString& value, ViewSetter* setter, QString* error)
{
    if (key == QLatin1String("reuseIdentifier")) {
        *setter = setterFor<TableViewCell>([value](TableViewCell* c) { c->setReuseIdentifier(value); });
    } else if (key == QLatin1String("selectionStyle")) {
        TableViewCellSelectionStyle style;
        if (!pick(value,
                  {std::pair{"none", TableViewCellSelectionStyle::None},
                   {"default", TableViewCellSelectionStyle::Default}, {"gray", TableViewCellSelectionStyle::Gray},
                   {"blue", TableViewCellSelectionStyle::Blue}},
                  &style))
            return invalid(error, QStringLiteral("expected none, default, gray or blue"));
        *setter = setterFor<TableViewCell>([style](TableViewCell* c) { c->setSelectionStyle(style); });
    } else if (key == QLatin1String("accessory")) {
        TableViewCellAccessoryType type;
        if (!pick(value,
                  {std::pair{"none", TableViewCellAccessoryType::None},
                   {"disclosureIndicator", TableViewCellAccessoryType::DisclosureIndicator},
                   {"detailDisclosureButton", TableViewCellAccessoryType::DetailDisclosureButton},
                   {"checkmark", TableViewCellAccessoryType::Checkmark}},
                  &type))
            return invalid(error, QStringLiteral("expected none, disclosureIndicator, detailDisclosureButton or checkmark"));
        *setter = setterFor<TableViewCell>([type](TableViewCell* c) { c->setAccessoryType(type); });
    } else {
        return Attribute::Unknown;
    }
    return Attribute::Applied;
}

void addView(Registry& r, const QString& name, const QMetaObject* meta, ClassRegistry::ViewFactory factory)
{
    r.views.insert(name, {meta, std::move(factory)});
}

// The platform's own kinds. Registered here, on first use of the registry, rather than by
// static objects that the linker may leave out of a static library.
void registerBuiltins(Registry& r)
{
    r.controllers.insert(QStringLiteral("ViewController"), [] { return new ViewController; });
    r.controllers.insert(QStringLiteral("NavigationController"),
                         [] { return static_cast<ViewController*>(new NavigationController); });

    addView(r, QStringLiteral("View"), &View::staticMetaObject, [] { return new View; });
    addView(r, QStringLiteral("Label"), &Label::staticMetaObject, [] { return static_cast<View*>(new Label); });
    addView(r, QStringLiteral("Button"), &Button::staticMetaObject, [] { return static_cast<View*>(new Button); });
    addView(r, QStringLiteral("ImageView"), &ImageView::staticMetaObject,
            [] { return static_cast<View*>(new ImageView); });

    addView(r, QStringLiteral("ScrollView"), &ScrollView::staticMetaObject,
            [] { return static_cast<View*>(new ScrollView); });
    addView(r, QStringLiteral("TableView"), &TableView::staticMetaObject,
            [] { return static_cast<View*>(new TableView); });
    addView(r, QStringLiteral("TableViewCell"), &TableViewCell::staticMetaObject,
            [] { return static_cast<View*>(new TableViewCell); });
    addView(r, QStringLiteral("TextField"), &TextField::staticMetaObject,
            [] { return static_cast<View*>(new TextField); });
    addView(r, QStringLiteral("TextView"), &TextView::staticMetaObject,
            [] { return static_cast<View*>(new TextView); });

    r.construction.insert(QStringLiteral("TableView.style"), [](const QString& value, QString* error) {
        TableViewStyle style;
        if (!pick(value, {std::pair{"plain", TableViewStyle::Plain}, {"grouped", TableViewStyle::Grouped}}, &style)) {
            *error = QStringLiteral("expected plain or grouped");
            return ClassRegistry::ViewFactory();
        }
        return ClassRegistry::ViewFactory([style] { return static_cast<View*>(new TableView(Rect{}, style)); });
    });
    r.construction.insert(QStringLiteral("TableViewCell.style"), [](const QString& value, QString* error) {
        TableViewCellStyle style;
        if (!pick(value,
                  {std::pair{"default", TableViewCellStyle::Default}, {"value1", TableViewCellStyle::Value1},
                   {"value2", TableViewCellStyle::Value2}, {"subtitle", TableViewCellStyle::Subtitle}},
                  &style)) {
            *error = QStringLiteral("expected default, value1, value2 or subtitle");
            return ClassRegistry::ViewFactory();
        }
        return ClassRegistry::ViewFactory(
            [style] { return static_cast<View*>(new TableViewCell(style, QString())); });
    });
    r.hosts.insert(&TableViewCell::staticMetaObject,
                   [](View* v) { return static_cast<TableViewCell*>(v)->contentView(); });

    r.attributes[&View::staticMetaObject] << viewAttribute;
    r.attributes[&Label::staticMetaObject] << labelAttribute;
    r.attributes[&Control::staticMetaObject] << controlAttribute;
    r.attributes[&Button::staticMetaObject] << buttonAttribute;
    r.attributes[&ImageView::staticMetaObject] << imageViewAttribute;
    r.attributes[&ScrollView::staticMetaObject] << scrollViewAttribute;
    r.attributes[&TableView::staticMetaObject] << tableViewAttribute;
    r.attributes[&TableViewCell::staticMetaObject] << tableViewCellAttribute;
    r.attributes[&TextField::staticMetaObject] << textFieldAttribute;
    r.attributes[&TextView::staticMetaObject] << textViewAttribute;
}

Registry& registry()
{
    static Registry r;
    static const bool builtins = (registerBuiltins(r), true);
    (void)builtins;
    return r;
}

}  // namespace

void ClassRegistry::registerViewController(const QString& name, ControllerFactory factory)
{
    Registry& r = registry();
    if (r.controllers.contains(name))
        qWarning("screen class %s is registered twice; the last registration wins", qPrintable(name));
    r.controllers.insert(name, std::move(factory));
}

void ClassRegistry::registerView(const QString& name, const QMetaObject* metaObject, ViewFactory factory)
{
    Registry& r = registry();
    if (r.views.contains(name))
        qWarning("view class %s is registered twice; the last registration wins", qPrintable(name));
    addView(r, name, metaObject, std::move(factory));
}

void ClassRegistry::registerAttributes(const QMetaObject* metaObject, AttributeHandler handler)
{
    registry().attributes[metaObject].prepend(std::move(handler));
}

void ClassRegistry::registerConstructionAttribute(const QString& className, const QString& key,
                                                  ConstructionAttribute attribute)
{
    registry().construction.insert(className + QLatin1Char('.') + key, std::move(attribute));
}

ClassRegistry::ConstructionAttribute ClassRegistry::constructionAttribute(const QString& className,
                                                                          const QString& key)
{
    const Registry& r = registry();
    if (r.construction.isEmpty())
        return {};
    return r.construction.value(className + QLatin1Char('.') + key);
}

void ClassRegistry::registerSubviewHost(const QMetaObject* metaObject, SubviewHost host)
{
    registry().hosts.insert(metaObject, std::move(host));
}

ClassRegistry::SubviewHost ClassRegistry::subviewHost(const QMetaObject* metaObject)
{
    const Registry& r = registry();
    for (const QMetaObject* m = metaObject; m; m = m->superClass()) {
        auto it = r.hosts.constFind(m);
        if (it != r.hosts.constEnd())
            return it.value();
    }
    return {};
}

bool ClassRegistry::hasViewController(const QString& name)
{
    return registry().controllers.contains(name);
}

bool ClassRegistry::hasView(const QString& name)
{
    return registry().views.contains(name);
}

ViewController* ClassRegistry::makeViewController(const QString& name)
{
    const auto& controllers = registry().controllers;
    auto it = controllers.find(name);
    return it == controllers.end() ? nullptr : it.value()();
}

View* ClassRegistry::makeView(const QString& name)
{
    const ViewFactory factory = viewFactory(name);
    return factory ? factory() : nullptr;
}

ClassRegistry::ViewFactory ClassRegistry::viewFactory(const QString& name)
{
    return registry().views.value(name).factory;
}

const QMetaObject* ClassRegistry::viewMetaObject(const QString& name)
{
    return registry().views.value(name).meta;
}

QString ClassRegistry::viewClassForKind(const QString& kind)
{
    QString name;
    const QMetaObject* meta = nullptr;
    ViewFactory factory;
    return findViewClass(kind, &name, &meta, &factory) ? name : QString();
}

bool ClassRegistry::findViewClass(const QString& kind, QString* className, const QMetaObject** metaObject,
                                  ViewFactory* factory)
{
    const Registry& r = registry();
    const QString alias = kindAlias(kind);
    const QString& name = alias.isEmpty() ? kind : alias;
    auto it = r.views.constFind(name);
    if (it == r.views.constEnd())
        return false;
    *className = name;
    *metaObject = it->meta;
    *factory = it->factory;
    return true;
}

ClassRegistry::Attribute ClassRegistry::resolveAttribute(const QMetaObject* metaObject, const QString& key,
                                                         const QString& value, ViewSetter* setter, QString* error)
{
    const Registry& r = registry();
    for (const QMetaObject* m = metaObject; m; m = m->superClass()) {
        auto it = r.attributes.find(m);
        if (it == r.attributes.end())
            continue;
        for (const AttributeHandler& handler : it.value()) {
            const Attribute result = handler(key, value, setter, error);
            if (result != Attribute::Unknown)
                return result;
        }
    }
    return Attribute::Unknown;
}

QStringList ClassRegistry::viewControllerNames()
{
    QStringList names = registry().controllers.keys();
    names.sort();
    return names;
}

QStringList ClassRegistry::viewNames()
{
    QStringList names = registry().views.keys();
    names.sort();
    return names;
}

}  // namespace ui
