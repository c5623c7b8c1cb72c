/*
 * Wraps a combo box whose items carry the option values as data and receive their text separately,
 * so a language change rewrites the labels without touching values or selection. The constructor
 * fills the box, relabel() names the items by position, and appearanceChanged() applies the theme.
 * Choices reach the callback through the box's activated signal.
 */
#include "admin_filter_dropdown.h"

#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/follow_language.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace vorna {

AdminFilterDropdown::AdminFilterDropdown(TextKey name, TextKey all, std::vector<Option> options,
                                         std::function<void(const QString &)> onChanged,
                                         QWidget *parent)
    : KitWidget(parent)
    , m_name(std::move(name))
    , m_all(std::move(all))
    , m_options(std::move(options))
    , m_onChanged(std::move(onChanged))
    , m_box(new QComboBox)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_box);
    setFocusProxy(m_box);
    m_box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (m_all)
        m_box->addItem(QString(), QString());
    // Items start without text, which relabel() supplies; the data set here is what value() and
    // the callback return.
    for (const Option &option : m_options)
        m_box->addItem(QString(), option.value);
    // activated reports a user's choice, while a plain setCurrentIndex() does not raise it, so
    // code can move the selection without running the callback.
    connect(m_box, &QComboBox::activated, this, [this](int index) {
        if (m_onChanged)
            m_onChanged(m_box->itemData(index).toString());
    });
    followLanguage(m_box, [this] { relabel(); });
    appearanceChanged();
}

QString AdminFilterDropdown::value() const
{
    return m_box->currentData().toString();
}

// Emits activated by hand because setCurrentIndex() alone would not reach the callback. The index
// counts the "all" item: when it is present, 1 is the first option.
void AdminFilterDropdown::choose(int index)
{
    m_box->setCurrentIndex(index);
    Q_EMIT m_box->activated(index);
}

void AdminFilterDropdown::relabel()
{
    // Must match the order of the constructor: with an "all" item, option 0 sits at item 1. An
    // option without a readable label shows its value.
    const int first = m_all ? 1 : 0;
    if (first == 1)
        m_box->setItemText(0, m_all.read(m_box).value_or(QString()));
    for (std::size_t i = 0; i < m_options.size(); ++i)
        m_box->setItemText(int(i) + first,
                           m_options[i].label.read(m_box).value_or(m_options[i].value));
    m_box->setAccessibleName(m_name.read(m_box).value_or(QString()));
}

void AdminFilterDropdown::appearanceChanged()
{
    const VornaTheme &colors = theme();
    const TextStyle style = TextLook{TextStyleName::smRegular, ColorRole::textPrimary}(colors);
    m_box->setFont(fontOf(style));
    m_box->setMinimumHeight(int(style.lineHeight(textScale())) + 2 * Spacing::s10);
    QPalette palette = m_box->palette();
    for (const auto role : {QPalette::Button, QPalette::Base, QPalette::Window})
        palette.setColor(role, colors.surface);
    for (const auto role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText})
        palette.setColor(role, colors.textPrimary);
    palette.setColor(QPalette::Highlight, colors.primary);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    m_box->setPalette(palette);
}

void AdminFilterDropdown::showEvent(QShowEvent *event)
{
    // Theme and text scale are read again at each show, before the base class handles the event.
    appearanceChanged();
    KitWidget::showEvent(event);
}

}  // namespace vorna
