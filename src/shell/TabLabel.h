#pragma once
#include <QLabel>
#include <QString>

// A tab caption of the frame's bar: a label that takes clicks. "&" marks the access letter,
// drawn underlined.
class TabLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TabLabel(const QString &caption, QWidget *parent = nullptr);
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QString m_caption;
};
