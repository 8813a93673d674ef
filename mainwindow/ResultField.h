#pragma once

#include <QLineEdit>

class QTextLayout;

// A field that shows a result. A result too long for the field is never
// shown cut as if it were whole: the field is filled with '#' signs instead,
// as a spreadsheet shows a number wider than its column, while its text stays
// the whole value (for screen readers and the run) and its tooltip shows it.
class ResultField : public QLineEdit
{
public:
    explicit ResultField(QWidget *parent = nullptr);

    // Whether the whole text fits in the field, as a line edit decides it:
    // where it does not, a line edit would scroll it.
    bool textFits() const;
    // How many '#' signs fill the field where the text does not fit.
    int signsThatFit() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect contentsRect() const;
    QRect lineRect() const;
    bool fits(const QString &text) const;
    void layOut(QTextLayout &layout) const;
};
