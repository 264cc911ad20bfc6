#pragma once
#include <QHeaderView>

// The view's row header. It is never shown (column 0 plays its part), but the view keeps a
// section per row in it, sized by it: every row takes the default height, and the sections of a
// new row count are made before the model reset that brings the rows (prepareSections), so that
// the reset allocates nothing.
class GridRowHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit GridRowHeader(QWidget *parent = nullptr);

    // Makes sections up to `rows`, of the default height, ahead of a model reset to that many
    // rows (the reset keeps them). Throws std::bad_alloc when the memory they take is not there:
    // Qt's widgets do not survive an allocation that fails, so it is made sure of first.
    void prepareSections(int rows);
};
