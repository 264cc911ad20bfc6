#pragma once
#include "platform/ui/CharacterFilter.h"
#include "stock/ProductSaveRules.h"
#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <optional>
#include <utility>

class KasmoButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The product editor: adds a product or changes the product its opener names. The save's
// checks, defaults and messages are ProductSaveRules'; the editor shows what they make of its
// boxes, asks for the confirmation, and ProductStore writes the rows in one transaction.
class ProductEditor : public QDialog
{
    Q_OBJECT
public:
    explicit ProductEditor(std::optional<int> productKey);
    ~ProductEditor() override;

    // Run the editor modally, empty for a new product or on the product with this key; true
    // exactly when a save succeeded.
    static bool openNew();
    static bool openEdit(int productKey);

    bool isNewProduct() const { return m_isNew; }
    // The product shown; a new product has its key once it is saved.
    int productKey() const { return m_productKey; }
    // The picture's file name in data/pic, empty for none.
    QString pictureFile() const { return m_pictureFile; }
    // The code as loaded, empty for a new product.
    QString loadedCode() const { return m_loadedCode; }
    // The product shown has a code the program made (its code box stays locked).
    bool storedAutoCode() const { return m_storedAutoCode; }

    // The copied picture's name: "i", the time "ddMMyyhhmmss" read as a number plus a draw
    // from 1 to 99, ".jpg".
    static QString pictureName(const QDateTime &now, int draw);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    static bool run(std::optional<int> productKey);
    void buildControls();
    void placeDesign();
    void prepareBoxes();
    void showProduct();
    void enableWholesale();
    void toggleAutoCode();
    // Digits in the whole-number boxes, a decimal in the money boxes, anything elsewhere.
    CharacterFilter::Verdict judgeBoxCharacter(QLineEdit *box, char32_t typed) const;
    // The group, place and unit lists: a length limit and completion from the list's entries.
    QComboBox *listOf(const QObject *watched) const;
    int listLimit(const QComboBox *list) const;
    CharacterFilter::Verdict takeListCharacter(QComboBox *list, char32_t typed);
    bool takeListKey(QComboBox *list, const QKeyEvent *e); // Enter and Backspace
    // Completes the typed text (none: a dropped character) with the first entry starting so;
    // none when the completion took the character.
    CharacterFilter::Verdict completeFromList(QComboBox *list, CharacterFilter::Verdict typed);
    void setBoxText(QLineEdit *box, const QString &text);
    void setBoxColour(QWidget *box, unsigned bgr);
    bool showPicture(const QString &relative);
    void showOwnPlaceholder();
    QString freePictureName(const QDateTime &now) const;
    void addPicture();
    void removePicture();
    void refuse(const QString &text, QWidget *focus);
    // What the boxes, lists and switches hold, for the save rules.
    ProductSaveRules::Entry entry() const;
    QLineEdit *box(ProductSaveRules::Field field) const;
    void save();
    void insertProduct(ProductStore &store, const ProductValue &product);
    void updateProduct(ProductStore &store, const ProductValue &product);
    void focusFirst();

    int m_productKey = 0;
    bool m_isNew = false;
    bool m_beyondMoney = false; // the product's stored prices are beyond money
    QString m_pictureFile;
    QString m_loadedCode;
    bool m_storedAutoCode = false;

    QLineEdit *codeBox = nullptr;
    QLineEdit *nameBox = nullptr;
    QLineEdit *descriptionBox = nullptr;
    QComboBox *groupList = nullptr;
    QComboBox *placeList = nullptr;
    QComboBox *unitList = nullptr;
    QLineEdit *stockBox = nullptr;
    QLineEdit *priceBox = nullptr;
    QLineEdit *costBox = nullptr;
    QLineEdit *lowStockLimitBox = nullptr;
    QLineEdit *specialPrice1Box = nullptr;
    QLineEdit *specialPrice2Box = nullptr;
    QLineEdit *wholesaleQuantityBox = nullptr;
    QLineEdit *wholesalePriceBox = nullptr;
    QCheckBox *wholesaleSwitch = nullptr;
    QCheckBox *autoCodeSwitch = nullptr;
    QLabel *pictureBox = nullptr;
    KasmoButton *addPictureButton = nullptr;
    KasmoButton *removePictureButton = nullptr;
    KasmoButton *saveButton = nullptr;
    QGroupBox *detailsPanel = nullptr; // "รายละเอียดสินค้า"
    QGroupBox *picturePanel = nullptr; // "ข้อมูลรูปภาพ"
    QLabel *requiredNote = nullptr;

    QHash<QLineEdit *, int> m_limits; // most characters typed into each box
    QHash<QWidget *, QWidget *> m_enterNext; // where Enter moves
    QList<std::pair<ProductSaveRules::Field, QLineEdit *>> m_boxes; // the box of each field
    QList<QWidget *> m_tabOrder;
};
