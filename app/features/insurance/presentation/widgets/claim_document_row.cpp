/*
 * Builds one row of a claim's checklist: the document type's icon and name, a line on its state
 * and, while the row is not ready, a button to add a file. The row's key leads to the document
 * type, which supplies the icon and label, while the state and reject note decide the second line.
 * That line is created before the layout, which takes it in only if there is one.
 */
#include "claim_document_row.h"

#include "features/insurance/api/claim_doc_type.h"
#include "features/insurance/api/claim_glyph.h"

#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_icon_button.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kDocumentIcon = 22;

// The second line of a checklist row: the reject note, else the state's word.
KitText *documentSubtitle(const ClaimChecklistRow &row)
{
    // The note wins over the state: a row marked accepted that still carries a note shows the
    // note, in the danger colour.
    if (!row.rejectNote.isEmpty())
        return new KitText(
            {.text = row.rejectNote, .style = TextLook{TextStyleName::xsRegular, ColorRole::danger}});
    if (row.state == u"accepted")
        return new KitText(
            {.key = &l10n::claimDocAccepted, .style = [](const VornaTheme &t) {
                 // This green is a fixed colour and not a role of the theme, so it goes through
                 // readableOn with the surface it is drawn on.
                 return xsSemibold(readableOn(VornaColors::successDark, t.surface, t.textContrast));
             }});
    if (row.state == u"rejected")
        return new KitText({.key = &l10n::claimDocRejected,
                            .style = TextLook{TextStyleName::xsSemibold, ColorRole::danger}});
    if (row.state == u"uploaded")
        return new KitText({.key = &l10n::claimDocUploaded, .style = [](const VornaTheme &t) {
                                return xsSemibold(
                                    readableOn(t.onAccentTint, t.surface, t.textContrast));
                            }});
    // States are compared exactly, so any other word, or an empty one, gives no second line.
    return nullptr;
}

}  // namespace

ClaimDocumentRow::ClaimDocumentRow(const ClaimChecklistRow &row, std::function<void()> onAdd,
                                   QWidget *parent)
    : QWidget(parent)
    , m_row(row)
    , m_subtitle(documentSubtitle(row))
{
    // type() reads m_row, so it can be called only once that member is set, as it is here.
    const ClaimDocType &docType = type();
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(0, Spacing::s8, 0, Spacing::s8);
    line->setSpacing(Spacing::s12);
    line->addWidget(new KitGlyph(docType.icon(), kDocumentIcon, ColorRole::primaryOnSurface), 0,
                    Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::s2);
    texts->addWidget(new KitText({.key = docType.labelKey(),
                                  .style = TextLook{TextStyleName::smSemibold,
                                                    ColorRole::textPrimary}}));
    // A null subtitle is left out, and the name then stands alone beside the icon.
    if (m_subtitle)
        texts->addWidget(m_subtitle);
    line->addLayout(texts, 1);
    // A ready row gets no button, and its onAdd is dropped unused.
    if (!row.ready) {
        m_add = new VornaIconButton({.icon = {QStringLiteral("add_a_photo")},
                                     .color = ColorRole::primaryOnSurface,
                                     .onTap = std::move(onAdd)});
        // The button shows only an icon, so the accessible name is what a screen reader can
        // announce. Both texts are plain strings, which is why they are set through followLanguage
        // and not just once.
        followLanguage(m_add, [add = m_add] {
            add->setToolTip(l10n::claimAddFile(add));
            add->setAccessibleName(l10n::claimAddFile(add));
        });
        line->addWidget(m_add, 0, Qt::AlignVCenter);
    }
}

const ClaimDocType &ClaimDocumentRow::type() const
{
    // The row keeps only the type's key and looks the type up on each call.
    return ClaimDocType::ofKey(m_row.docType);
}

}  // namespace vorna
