/*
 * Builds a column of title, hint, fixed gap, body and closing stretch, and swaps only the body as
 * the sheet's state changes. The body starts as a flame loader; showBody deletes what stands there
 * and fills the same slot, and showError goes through it too. Each resize ends in windowResized,
 * where a derived sheet can use the window's size and frameHeight to size its body.
 */
#include "credential_sheet.h"

#include "core/illustration/igniting_flame.h"
#include "core/network/message_code.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kCredentialLoaderSize = 28;
constexpr int kCredentialBodyGap = Spacing::s16;
const QMargins kCredentialMargins{Spacing::s20, Spacing::s8, Spacing::s20, Spacing::s20};

KitText *centredLine(QWidget *parent, TextKey key, TextLook look)
{
    return new KitText({.key = std::move(key), .style = look, .alignment = Qt::AlignHCenter},
                       parent);
}

}  // namespace

CredentialSheet::CredentialSheet(TextKey title, TextKey hint, QWidget *parent)
    : VornaSheetBody({.margins = kCredentialMargins, .spacing = Spacing::s8}, parent)
{
    m_title = centredLine(this, std::move(title),
                          TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary});
    m_hint = centredLine(this, std::move(hint),
                         TextLook{TextStyleName::smRegular, ColorRole::textSecondary});
    column()->addWidget(m_title);
    column()->addWidget(m_hint);
    column()->addSpacing(kCredentialBodyGap);
    m_body = new IgnitingFlame(kCredentialLoaderSize);
    column()->addWidget(m_body, 0, Qt::AlignHCenter);
    column()->addStretch();
}

void CredentialSheet::showBody(QWidget *body, Qt::Alignment alignment)
{
    // The old body is deleted at once, so body must not be the widget already shown. m_error may
    // point at that widget and is cleared with it.
    if (m_body) {
        column()->removeWidget(m_body);
        delete m_body;
    }
    m_error = nullptr;
    m_body = body;
    // The stretch stays last: with title, hint, gap and stretch left, count() - 1 puts the body at
    // index 3.
    column()->insertWidget(column()->count() - 1, m_body, 0, alignment);
}

void CredentialSheet::showError()
{
    auto *error = centredLine(
        nullptr, [](const QWidget *context) { return messageCode(u"somethingWentWrong", context); },
        TextLook{TextStyleName::smRegular, ColorRole::danger});
    showBody(error);
    // Set only now, because showBody has just reset m_error to null.
    m_error = error;
}

bool CredentialSheet::closing() const
{
    const VornaSheet *sheet = VornaSheet::enclosing(this);
    return sheet && sheet->isClosed();
}

int CredentialSheet::windowWidth() const
{
    return window() ? window()->width() : width();
}

int CredentialSheet::windowHeight() const
{
    return window() ? window()->height() : height();
}

int CredentialSheet::frameHeight() const
{
    // Both lines are measured at the width between the side margins, at least 1 before the sheet
    // has a width. The two spacings counted below lie between title and hint and between hint and
    // body.
    const int textWidth = qMax(1, width() - kCredentialMargins.left() - kCredentialMargins.right());
    return kCredentialMargins.top() + kCredentialMargins.bottom() +
           m_title->heightForWidth(textWidth) + m_hint->heightForWidth(textWidth) +
           2 * column()->spacing() + kCredentialBodyGap;
}

void CredentialSheet::resizeEvent(QResizeEvent *event)
{
    VornaSheetBody::resizeEvent(event);
    windowResized();
}

}  // namespace vorna
