/*
 * Places two labels by hand, without a QLayout, and answers height-for-width questions by the same
 * test that placement uses. Texts, styles and text scale take effect through refresh(), which
 * styles both labels, reports the new size and places them; a plain resize only places them again.
 * stacksAt() decides the arrangement for both heightForWidth() and placeLabels(), so the height
 * reported matches the arrangement shown.
 */
#include "label_value_row.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/widget/kit/follow_language.h"
#include "frame_text.h"

#include <QEvent>
#include <QLabel>

namespace vorna {

using frame::plainLabel;
using frame::styleLabel;

namespace {

constexpr int kSideBySideGap = 8;
constexpr int kStackedGap = 2;

}  // namespace

LabelValueRow::LabelValueRow(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_label(plainLabel(this, m_args.label))
    , m_value(plainLabel(this, m_args.value))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // A key that can already be read replaces its text before the first layout; event() tries
    // again later. refresh() must still follow, since readTextKeys() calls it only when a text has
    // changed.
    readTextKeys();
    awaitTextKeys(this);
    refresh();
}

LabelValueRow::~LabelValueRow()
{
    stopAwaitingTextKeys(this);
}

void LabelValueRow::readTextKeys()
{
    bool changed = false;
    const std::pair<const TextKey *, QLabel *> texts[] = {{&m_args.labelKey, m_label},
                                                          {&m_args.valueKey, m_value}};
    for (const auto &[key, label] : texts) {
        // A key that yields nothing leaves the text from Args standing, and an equal text is not
        // set again, so a repeated event causes no new layout.
        const std::optional<QString> text = key->read(this);
        if (text && *text != label->text()) {
            label->setText(*text);
            changed = true;
        }
    }
    if (changed)
        refresh();
}

int LabelValueRow::valueWidth() const
{
    // The label's own measure, which its painting breaks lines by.
    return m_value->sizeHint().width();
}

bool LabelValueRow::stacksAt(int width) const
{
    // With a label minimum of 60 and a value of 50, standing side by side needs 60 + 8 + 50 = 118:
    // the row does so at 118 and stacks at 117. The label's share of the width is thus never below
    // its minimum.
    return useStackedLayout(this) ||
           m_label->minimumSizeHint().width() + kSideBySideGap + valueWidth() > width;
}

int LabelValueRow::heightForWidth(int width) const
{
    if (stacksAt(width))
        return m_label->heightForWidth(width) + kStackedGap + m_value->heightForWidth(width);
    const int value = valueWidth();
    return std::max(m_label->heightForWidth(width - kSideBySideGap - value),
                    m_value->heightForWidth(value));
}

QSize LabelValueRow::sizeHint() const
{
    const int width = m_label->sizeHint().width() + kSideBySideGap + valueWidth();
    return {width, heightForWidth(width)};
}

QSize LabelValueRow::minimumSizeHint() const
{
    // As narrow as the stacked texts at their narrowest, as low as each on one line.
    const int width =
        std::max(m_label->minimumSizeHint().width(), m_value->minimumSizeHint().width());
    // At this width only the large-text rule can stack the row; otherwise the result is the height
    // of the taller text.
    return {width, heightForWidth(QWIDGETSIZE_MAX)};
}

void LabelValueRow::placeLabels()
{
    const int width = this->width();
    m_stacked = stacksAt(width);
    m_value->setAlignment(m_stacked ? Qt::AlignLeft : Qt::AlignRight);
    if (m_stacked) {
        const int labelHeight = m_label->heightForWidth(width);
        m_label->setGeometry(0, 0, width, labelHeight);
        m_value->setGeometry(0, labelHeight + kStackedGap, width, m_value->heightForWidth(width));
        return;
    }
    const int value = valueWidth();
    const int label = width - kSideBySideGap - value;
    m_label->setGeometry(0, 0, label, m_label->heightForWidth(label));
    m_value->setGeometry(width - value, 0, value, m_value->heightForWidth(value));
}

void LabelValueRow::refresh()
{
    const MediaSettings media = MediaSettings::of(this);
    styleLabel(m_label, m_args.labelStyle, media.textScale);
    styleLabel(m_value, m_args.valueStyle, media.textScale);
    // New styles can change the row's hints, so the parent has to ask again. Placing at once
    // covers the case where the row keeps its size and no resize event follows.
    updateGeometry();
    placeLabels();
}

void LabelValueRow::setStyles(TextStyle labelStyle, TextStyle valueStyle)
{
    m_args.labelStyle = std::move(labelStyle);
    m_args.valueStyle = std::move(valueStyle);
    refresh();
}

bool LabelValueRow::event(QEvent *event)
{
    if (event->type() == appearanceChangeEvent())
        refresh();
    if (event->type() == QEvent::Polish || event->type() == QEvent::LanguageChange ||
        event->type() == textKeysPlacedEvent()) {
        readTextKeys();
        textKeysRead(this);
    }
    return QWidget::event(event);
}

void LabelValueRow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The text scale is looked up through this widget, so a new parent can bring a different one.
    if (event->type() == QEvent::ParentChange)
        refresh();
}

void LabelValueRow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refresh();
}

void LabelValueRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeLabels();
}

}  // namespace vorna
