/*
 * Shows the inspector's records as a list beside a read-only text pane with the chosen exchange.
 * The model feeds the list; a change of the current row rewrites the pane, and inserted rows or a
 * reset switch between the list and an empty notice. The clear button acts on the inspector, and
 * the page reacts through the model's reset. Texts and colours are applied again on show and
 * whenever the language, appearance or parent changes.
 */
#include "network_inspector_page.h"

#include "http_inspector.h"
#include "inspector_call_delegate.h"
#include "inspector_call_model.h"

#include "core/layout/vorna_layout.h"
#include "core/widget/buttons/cus_button.h"
#include "l10n/app_localizations.h"
#include "l10n/lookup_app_localizations.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Appends one "name: value" line per header, each with its own line break, so an empty list adds
// nothing.
void appendHeaders(QString &text, const QList<std::pair<QString, QString>> &headers)
{
    for (const auto &[name, value] : headers)
        text += name + QStringLiteral(": ") + value + u'\n';
}

}  // namespace

NetworkInspectorPage::NetworkInspectorPage(HttpInspector &inspector, QWidget *parent)
    : KitWidget(parent)
    , m_inspector(inspector)
    , m_model(new InspectorCallModel(inspector, this))
    , m_delegate(new InspectorCallDelegate(this))
    , m_title(new QLabel(this))
    , m_clear(new CusButton({.variant = CusButtonVariant::secondary,
                             .outlined = true,
                             .onPressed = [this] { m_inspector.clear(); }},
                            this))
    , m_stack(new QStackedWidget(this))
    , m_list(new QListView(m_stack))
    , m_empty(new QLabel(m_stack))
    , m_detail(new QPlainTextEdit(this))
{
    m_title->setTextFormat(Qt::PlainText);
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);

    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets the view measure one row and use that size for the others, so the delegate must give
    // the rows equal heights.
    m_list->setUniformItemSizes(true);
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_empty);

    m_detail->setReadOnly(true);
    m_detail->setFrameShape(QFrame::NoFrame);
    m_detail->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_detail->document()->setDocumentMargin(12);

    auto *header = new QHBoxLayout;
    header->addWidget(m_title, 1);
    header->addWidget(m_clear);
    // Made here and not in the initializer list, so nothing above may use m_splitter;
    // resizeEvent() relies on it being set.
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->addWidget(m_stack);
    m_splitter->addWidget(m_detail);
    m_splitter->setStretchFactor(0, 2);
    m_splitter->setStretchFactor(1, 3);
    // Neither pane can be dragged down to nothing, so the list and the details both stay
    // reachable.
    m_splitter->setChildrenCollapsible(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addLayout(header);
    layout->addWidget(m_splitter, 1);

    // Must come after setModel(), which gives the view a new selection model; a connection to the
    // earlier one would never report the rows.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &NetworkInspectorPage::showSelected);
    // A new row leaves the chosen record as it is, so only the choice between list and notice is
    // made again.
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            &NetworkInspectorPage::showListOrEmpty);
    // A selection model clears itself on reset without emitting currentChanged, so the details
    // pane has to be refreshed by hand or it would keep showing a record that is gone. The view
    // connected to this signal earlier, in setModel(), so its current index is already invalid
    // here.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        showListOrEmpty();
        showSelected();
    });
    retranslate();
    showListOrEmpty();
}

const AppLocalizations &NetworkInspectorPage::texts() const
{
    if (const AppLocalizations *provided = AppLocalizations::of(this))
        return *provided;
    // English stands in when no localizations are provided around the page. It is built once and
    // kept for the process, so the returned reference stays valid.
    static const std::unique_ptr<AppLocalizations> english =
        lookupAppLocalizations(QLocale(QLocale::English));
    return *english;
}

void NetworkInspectorPage::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    // Chosen by the page's own width, not the screen's, so resizing the window switches the
    // layout.
    const Qt::Orientation wanted =
        VornaLayout::isWideWidth(width()) ? Qt::Horizontal : Qt::Vertical;
    if (m_splitter->orientation() != wanted)
        m_splitter->setOrientation(wanted);
}

// A GET without headers or bodies, answered with 204, becomes the request line, an empty line and
// "← 204". A log record has no call fields, so its line is returned alone.
QString NetworkInspectorPage::detailTextOf(const InspectorRecord &record)
{
    if (record.isLog())
        return record.logLine;
    // The exchange as the protocol carries it: request line, headers, body, then the
    // answer's status, headers and body.
    QString text = record.method + u' ' + record.url + u'\n';
    appendHeaders(text, record.requestHeaders);
    // The leading line break leaves an empty line between the headers and the body; without a body
    // neither is written.
    if (!record.requestBody.isEmpty())
        text += u'\n' + record.requestBody + u'\n';
    text += QStringLiteral("\n\u2190 ");
    // Status 0 means no answer, so there are no response headers or body to add: the arrow is
    // followed by a dash and the reason.
    if (record.status == 0)
        return text + QStringLiteral("\u2014 ") + record.failure + u'\n';
    text += QString::number(record.status) + u'\n';
    appendHeaders(text, record.responseHeaders);
    if (!record.responseBody.isEmpty())
        text += u'\n' + record.responseBody + u'\n';
    return text;
}

QString NetworkInspectorPage::detailText() const
{
    return m_detail->toPlainText();
}

void NetworkInspectorPage::showSelected()
{
    // With no current row the pane is emptied; recordAt() must not be called with an invalid row.
    const QModelIndex current = m_list->currentIndex();
    m_detail->setPlainText(current.isValid() ? detailTextOf(m_model->recordAt(current.row()))
                                             : QString());
}

void NetworkInspectorPage::showListOrEmpty()
{
    // The casts give both branches of the conditional one type.
    m_stack->setCurrentWidget(m_model->rowCount() > 0 ? static_cast<QWidget *>(m_list)
                                                      : static_cast<QWidget *>(m_empty));
}

void NetworkInspectorPage::retranslate()
{
    const AppLocalizations &l10n = texts();
    setWindowTitle(l10n.requests());
    m_title->setText(l10n.requests());
    m_empty->setText(l10n.noResultsFound());
    // Starts from the button's current arguments, so the variant, the outline and the onPressed
    // handler survive; only the label and tooltip change.
    CusButton::Args args = m_clear->args();
    args.label = l10n.adminDealerMapClearBtn();
    args.tooltip = l10n.adminDealerMapClearBtn();
    m_clear->setArgs(std::move(args));
}

void NetworkInspectorPage::restyle()
{
    const VornaTheme &colors = theme();
    // The splitter and the views take these roles; scroll bars the application style's.
    QPalette page = palette();
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase})
        page.setColor(role, colors.surface);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        page.setColor(role, colors.textPrimary);
    // Set on the page before the children are styled, so each child's palette already carries
    // these roles when the lambda below copies and adjusts it.
    setPalette(page);
    const auto style = [this](QWidget *widget, const TextStyle &text) {
        widget->setFont(fontOf(text));
        QPalette palette = widget->palette();
        for (const auto role : {QPalette::WindowText, QPalette::Text})
            palette.setColor(role, text.color);
        palette.setColor(QPalette::Base, theme().surface);
        palette.setColor(QPalette::Window, theme().surface);
        palette.setColor(QPalette::Highlight, theme().primaryTint);
        palette.setColor(QPalette::HighlightedText, theme().textPrimary);
        widget->setPalette(palette);
    };
    style(m_title, lgSemibold(colors.textPrimary));
    style(m_empty, smRegular(colors.textTertiary));
    style(m_detail, smRegular(colors.textPrimary));
    // Headers and JSON bodies line up in a monospace face, at the style's size.
    QFont mono = m_detail->font();
    // Replaces only the family of the font that style() has just set, so the call must stay after
    // style(m_detail, ...), which would otherwise put the proportional face back.
    mono.setFamilies({QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    mono.setStyleHint(QFont::Monospace);
    m_detail->setFont(mono);
    style(m_list, smRegular(colors.textPrimary));
    m_clear->setTextScale(textScale());
    m_delegate->setTextScale(textScale());
    // The new text scale can change the row height, and the view keeps its old layout until told
    // to redo it.
    m_list->doItemsLayout();
    update();
}

void NetworkInspectorPage::appearanceChanged()
{
    restyle();
    KitWidget::appearanceChanged();
}

void NetworkInspectorPage::changeEvent(QEvent *event)
{
    KitWidget::changeEvent(event);
    // The font and palette changes made by restyle() arrive here as events too; they match neither
    // branch, so restyling does not set itself off again.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::ParentChange)
        restyle();
}

void NetworkInspectorPage::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    // The constructor only sets the texts, so the first show is where the colours are applied at
    // the latest; both are also brought up to date if they changed while the page was hidden.
    retranslate();
    restyle();
}

void NetworkInspectorPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), theme().surface);
}

}  // namespace vorna
