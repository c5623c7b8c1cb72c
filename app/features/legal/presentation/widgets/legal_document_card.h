#pragma once

#include "features/legal/data/models/legal_document_model.h"

#include "core/widget/kit/kit_widget.h"

#include <functional>

class QBoxLayout;

namespace vorna {

class CusButton;
class KitText;
class LabelValueRow;
class LegalStatusPill;

// One legal document on a card: its title and status pill, the role it is for, when it was
// published and accepted, a link to read it whole and the accept button (disabled once
// accepted, busy while its acceptance runs).
class LegalDocumentCard final : public KitWidget
{
    Q_OBJECT

public:
    // onAccept: what the accept button runs; absent: the button does nothing.
    LegalDocumentCard(LegalDocumentModel document, std::function<void()> onAccept, bool busy,
                      QWidget *parent = nullptr);

    const LegalDocumentModel &document() const { return m_document; }
    void setBusy(bool busy);

    KitText *title() const { return m_title; }
    KitText *roleText() const { return m_role; }
    LegalStatusPill *pill() const { return m_pill; }
    LabelValueRow *publishedRow() const { return m_published; }
    LabelValueRow *acceptedRow() const { return m_acceptedRow; }
    CusButton *readLink() const { return m_read; }
    CusButton *acceptButton() const { return m_accept; }

protected:
    void appearanceChanged() override;
    void changeEvent(QEvent *event) override;

private:
    void readTexts();
    void readDocument();
    void openDetail();
    void placeHead();
    QString languageCode() const;

    LegalDocumentModel m_document;
    std::function<void()> m_onAccept;
    bool m_busy;
    QBoxLayout *m_head = nullptr;
    KitText *m_title;
    LegalStatusPill *m_pill;
    KitText *m_role;
    LabelValueRow *m_published;
    LabelValueRow *m_acceptedRow;
    CusButton *m_read;
    CusButton *m_accept;
};

}  // namespace vorna
