/*
 * Builds a scrolling reading view for a single legal document, which the page holds by value. The
 * constructor lays out the frame with no text in it; readTexts() then fills the title and body,
 * and runs again on the same widgets at each language change.
 */
#include "legal_document_detail_page.h"

#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kLegalDetailPadding = 20;

}  // namespace

LegalDocumentDetailPage::LegalDocumentDetailPage(LegalDocumentModel document, QWidget *parent)
    : QWidget(parent)
    , m_document(std::move(document))
    , m_appBar(new VornaAppBar(QString(), this))
    , m_body(new KitText({.style = [](const VornaTheme &theme) {
        TextStyle style = mdRegular(theme.textPrimary);
        style.height = 1.5;
        return style;
    }}))
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kLegalDetailPadding, kLegalDetailPadding, kLegalDetailPadding,
                               kLegalDetailPadding);
    m_body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    column->addWidget(m_body);
    // Keeps a short text at the top when the page is taller than it.
    column->addStretch(1);
    QWidget *body = VornaScaffold::scrollingBody(content);
    // The page background shows through the scrolling text.
    content->setAutoFillBackground(false);
    auto *frame = new VornaScaffold({.appBar = m_appBar, .body = body}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Runs last because AppLocalizations::of() starts from this widget and both text widgets must
    // exist.
    readTexts();
}

void LegalDocumentDetailPage::readTexts()
{
    // The lookup may give null; the texts are then asked for in "en".
    const AppLocalizations *localizations = AppLocalizations::of(this);
    const QString code = localizations ? localizations->localeName() : QStringLiteral("en");
    m_appBar->setTitle(m_document.titleFor(code));
    m_body->setText(m_document.bodyFor(code));
    // The body is announced by the document's title.
    m_body->setAccessibleName(m_document.titleFor(code));
}

void LegalDocumentDetailPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
