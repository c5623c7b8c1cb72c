#pragma once

#include "features/legal/data/models/legal_document_model.h"

#include <QWidget>

namespace vorna {

class KitText;
class VornaAppBar;

// One legal document to read whole: its title in the header and its body as plain text,
// scrolling, in the interface's language.
class LegalDocumentDetailPage final : public QWidget
{
    Q_OBJECT

public:
    LegalDocumentDetailPage(LegalDocumentModel document, QWidget *parent);

    VornaAppBar *appBar() const { return m_appBar; }
    KitText *body() const { return m_body; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void readTexts();

    LegalDocumentModel m_document;
    VornaAppBar *m_appBar;
    KitText *m_body;
};

}  // namespace vorna
