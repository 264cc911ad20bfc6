/*
 * Looks up the product editor's controls by object name through the control<T> template, one typed
 * accessor per control, so each name is written only once. Four generic helpers fix the widget
 * type: box returns a QLineEdit, list a QComboBox, tick a QCheckBox and button a KasmoButton. Each
 * named accessor calls one of them with a fixed object name. A control renamed in the editor must
 * be renamed here as well, or its accessor stops finding it.
 */
#pragma once
#include "button/KasmoButton.h"
#include "stock/ProductEditor.h"
#include "support/FindControl.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

// The product editor's controls, found by name as a test reaches them.
namespace EditorControls {

// f is the editor whose children are searched; name must be the object name exactly.
inline QLineEdit *box(const ProductEditor *f, const char *name)
{
    // The names are plain ASCII literals, so fromLatin1 converts them without loss.
    return control<QLineEdit>(f, QString::fromLatin1(name));
}
inline QComboBox *list(const ProductEditor *f, const char *name)
{
    return control<QComboBox>(f, QString::fromLatin1(name));
}
inline QCheckBox *tick(const ProductEditor *f, const char *name)
{
    return control<QCheckBox>(f, QString::fromLatin1(name));
}
inline KasmoButton *button(const ProductEditor *f, const char *name)
{
    return control<KasmoButton>(f, QString::fromLatin1(name));
}

inline QLineEdit *codeBox(const ProductEditor *f)
{
    return box(f, "codeBox");
}
inline QLineEdit *nameBox(const ProductEditor *f)
{
    return box(f, "nameBox");
}
inline QLineEdit *descriptionBox(const ProductEditor *f)
{
    return box(f, "descriptionBox");
}
inline QLineEdit *stockBox(const ProductEditor *f)
{
    return box(f, "stockBox");
}
inline QLineEdit *priceBox(const ProductEditor *f)
{
    return box(f, "priceBox");
}
inline QLineEdit *costBox(const ProductEditor *f)
{
    return box(f, "costBox");
}
inline QLineEdit *lowStockLimitBox(const ProductEditor *f)
{
    return box(f, "lowStockLimitBox");
}
inline QLineEdit *specialPrice1Box(const ProductEditor *f)
{
    return box(f, "specialPrice1Box");
}
inline QLineEdit *specialPrice2Box(const ProductEditor *f)
{
    return box(f, "specialPrice2Box");
}
inline QLineEdit *wholesaleQuantityBox(const ProductEditor *f)
{
    return box(f, "wholesaleQuantityBox");
}
inline QLineEdit *wholesalePriceBox(const ProductEditor *f)
{
    return box(f, "wholesalePriceBox");
}
inline QComboBox *groupList(const ProductEditor *f)
{
    return list(f, "groupList");
}
inline QComboBox *placeList(const ProductEditor *f)
{
    return list(f, "placeList");
}
inline QComboBox *unitList(const ProductEditor *f)
{
    return list(f, "unitList");
}
inline QCheckBox *wholesaleSwitch(const ProductEditor *f)
{
    return tick(f, "wholesaleSwitch");
}
inline QCheckBox *autoCodeSwitch(const ProductEditor *f)
{
    return tick(f, "autoCodeSwitch");
}
inline QLabel *pictureBox(const ProductEditor *f)
{
    // The picture box is a QLabel and has no generic helper, so it calls control directly.
    return control<QLabel>(f, QStringLiteral("pictureBox"));
}
inline KasmoButton *addPictureButton(const ProductEditor *f)
{
    return button(f, "addPictureButton");
}
inline KasmoButton *removePictureButton(const ProductEditor *f)
{
    return button(f, "removePictureButton");
}
inline KasmoButton *saveButton(const ProductEditor *f)
{
    return button(f, "saveButton");
}

} // namespace EditorControls
