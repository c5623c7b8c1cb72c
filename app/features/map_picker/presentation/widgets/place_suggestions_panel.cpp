/*
 * Lays out the search input with a close button, a column of suggestion rows and a loading flame,
 * and reports choices through the callbacks in Args. setSuggestions rebuilds the rows, while
 * setLoading shows the flame and sets which rows take taps; both resize the panel to its new
 * content.
 */
#include "place_suggestions_panel.h"

#include "place_suggestion_row.h"

#include "core/frame/vorna_icon_button.h"
#include "core/illustration/igniting_flame.h"
#include "core/widget/fields/search_field.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kPanelRadius = 16;
constexpr int kPanelPadding = 8;
constexpr int kPanelLoaderSize = 32;

}  // namespace

PlaceSuggestionsPanel::PlaceSuggestionsPanel(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_args(std::move(args))
    , m_input(new SearchField({.controller = m_args.search}))
    , m_close(new VornaIconButton({.icon = {QStringLiteral("close")},
                                   .color = ColorRole::textSecondary,
                                   .onTap =
                                       [this] {
                                           if (m_args.onClose)
                                               m_args.onClose();
                                       }}))
    , m_rowBox(new QVBoxLayout)
    , m_loader(new IgnitingFlame(kPanelLoaderSize))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding);
    column->setSpacing(4);
    auto *inputRow = new QHBoxLayout;
    inputRow->setSpacing(4);
    inputRow->addWidget(m_input, 1);
    inputRow->addWidget(m_close);
    column->addLayout(inputRow);
    m_rowBox->setContentsMargins(0, 0, 0, 0);
    m_rowBox->setSpacing(0);
    column->addLayout(m_rowBox);
    column->addWidget(m_loader, 0, Qt::AlignHCenter);
    m_loader->hide();
}

void PlaceSuggestionsPanel::setSuggestions(const QList<PlaceSuggestion> &suggestions)
{
    // Rows are deleted at once, so pointers taken earlier from rows() are invalid after this call.
    qDeleteAll(m_rows);
    m_rows.clear();
    for (const PlaceSuggestion &suggestion : suggestions) {
        // The lambda keeps its own copy of the suggestion, so it does not depend on the caller's
        // list staying alive.
        auto *row = new PlaceSuggestionRow(suggestion, [this, suggestion] {
            if (!m_loading && m_args.onPick)
                m_args.onPick(suggestion);
        });
        m_rowBox->addWidget(row);
        m_rows.append(row);
    }
    // A new row looks only at its place id, so a loading state already in force has to be applied
    // to it here.
    setLoading(m_loading);
    adjustSize();
}

void PlaceSuggestionsPanel::setLoading(bool loading)
{
    m_loading = loading;
    m_loader->setVisible(loading);
    // Ending the load must not enable rows without a place id, hence both conditions.
    for (PlaceSuggestionRow *row : std::as_const(m_rows))
        row->setTapEnabled(!loading && !row->suggestion().placeId.isEmpty());
    adjustSize();
}

void PlaceSuggestionsPanel::setTexts(const QString &hint, const QString &close)
{
    m_input->setHint(hint);
    m_input->setAccessibleName(hint);
    m_close->setLabel(close);
}

void PlaceSuggestionsPanel::focusInput()
{
    QLineEdit *editor = m_input->editor();
    editor->setFocus(Qt::OtherFocusReason);
    // Puts the cursor after the existing text without selecting it, so typing continues the query
    // instead of replacing it.
    editor->end(false);
}

void PlaceSuggestionsPanel::keyPressEvent(QKeyEvent *event)
{
    // Returning without the base call leaves the event accepted, so the same Escape does not
    // travel on to a parent widget. Without an onClose the key is handled as usual.
    if (event->key() == Qt::Key_Escape && m_args.onClose) {
        m_args.onClose();
        return;
    }
    KitWidget::keyPressEvent(event);
}

void PlaceSuggestionsPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kPanelRadius,
                            kPanelRadius);
}

}  // namespace vorna
