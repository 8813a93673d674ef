#pragma once

#include <QLineEdit>
#include <memory>

// A field that shows a result. A result too long for the field is never
// shown cut as if it were whole: the field is filled with '#' signs instead,
// as a spreadsheet shows a number wider than its column, while its text stays
// the whole value (for screen readers and the run) and its tooltip shows it.
class ResultField : public QLineEdit
{
public:
    explicit ResultField(QWidget *parent = nullptr);
    ~ResultField() override;

    // Whether the whole text fits in the field.
    bool textFits() const;
    // How many '#' signs fill the field where the text does not fit.
    int signsThatFit() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int textWidth() const;
    // A line edit like this one that shows the '#' signs, drawn in its place.
    std::unique_ptr<QLineEdit> m_signs;
};
