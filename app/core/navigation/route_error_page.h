#pragma once

#include <QWidget>

class QLabel;

namespace vorna {

// What the navigator shows for a location that no route matches.
class RouteErrorPage final : public QWidget
{
    Q_OBJECT

public:
    explicit RouteErrorPage(QString location, QWidget *parent = nullptr);

    const QString &location() const { return m_location; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyLook();

    QString m_location;
    QLabel *m_message;
};

}  // namespace vorna
