/*
 * Tests the card check at three levels: CardCheck, which turns typed text into a card's face cells
 * and its validation, authentication and kit lines; CardCheckWindow, which shows that check and
 * prints it; and the check sheet rendered to PDF and to an image. CheckFixture drives CardCheck
 * directly over an empty RegisterIndex and a DrawState. WindowFixture opens the window over a
 * ValidationRegister in a temporary folder, types into its edit and reads labels, palettes and the
 * recorded sheet previews. Both fixtures share one static AuthFixture, so each clears its password
 * when built, and tests that set a password clear it again before they end.
 */
#include "../validation/ValidationFixture.h"
#include "PdfWords.h"
#include "TestFolder.h"
#include "draw/CardCheck.h"
#include "draw/CardCheckWindow.h"
#include "draw/CheckSheet.h"
#include "draw/DrawState.h"
#include "platform/report/ReportDataSource.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

// Lets QTest::addColumn<CardKind> and QFETCH carry the enum in data tables, as
// cellsFollowTheConfirmedCardKind needs.
Q_DECLARE_METATYPE(CardKind)

namespace {

// Built on the first call and kept for the whole run, so every fixture gets the same bank,
// authenticator and password; a password left set by one test would leak into the next unless it
// is cleared.
AuthFixture &sharedAuth()
{
    static AuthFixture auth;
    return auth;
}

// The 25 two-digit numbers of a built-in face as its text stores them, column by column.
QStringList builtInNumbers(int card)
{
    // The face text holds two characters per number, so the loop steps by 2; a face starting
    // "0113" yields "01" then "13", as card 1's first column in cardOneNotSoldBeforeAnyBall shows.
    const std::string_view face = BuiltInFaces::face(card);
    QStringList numbers;
    for (size_t at = 0; at < face.size(); at += 2)
        numbers << QString::fromLatin1(face.data() + at, 2);
    return numbers;
}

// Card 1 of the built-in faces holds 13 at position 2 and 36 at position 11.
constexpr int kPositionOf13 = 2;
constexpr int kPositionOf36 = 11;

// The printed form of a kit: six-digit field and check digit of its first card, then of its last.
QString kitOf(int first, int last)
{
    // The four parts are joined with no separator; the kit tests put "Kit com N: " in front, e.g.
    // kitOf(26, 50) for card 30 in kits of 25.
    return sixDigitField(first) + checkDigit(first) + sixDigitField(last) + checkDigit(last);
}

// Returns the positions 1 to 25 that the kind counts (counted true) or hides (counted false).
// Fifteen counts rows 1 to 3, Twenty rows 1 to 4 and TwentyFive all five rows; Five counts only
// the diagonal where row equals column, giving 1, 7, 13, 19 and 25.
QList<int> positionsIn(CardKind kind, bool counted)
{
    // Written out rather than taken from the draw type, so that a wrong table there shows here.
    QList<int> rows;
    switch (kind) {
    case CardKind::Fifteen:
        rows = {1, 2, 3};
        break;
    case CardKind::Twenty:
        rows = {1, 2, 3, 4};
        break;
    case CardKind::TwentyFive:
        rows = {1, 2, 3, 4, 5};
        break;
    case CardKind::Five:
        // Five leaves rows empty because its rule below uses the diagonal, not rows.
        break;
    }
    QList<int> positions;
    for (int position = 1; position <= 25; ++position) {
        // Positions run down each column: position 12 gives column (11 / 5) + 1 = 3 and row (11 %
        // 5) + 1 = 2.
        const int column = (position - 1) / 5 + 1, row = (position - 1) % 5 + 1;
        const bool counts = kind == CardKind::Five ? row == column : rows.contains(row);
        if (counts == counted)
            positions << position;
    }
    return positions;
}

// The check over the built-in bank, an empty register and no ball drawn.
struct CheckFixture
{
    // Declared before check, as sold and draw are, so all three exist when check is built from
    // them; moving check above them would hand it members not yet constructed.
    AuthFixture &auth = sharedAuth();
    RegisterIndex sold;
    DrawState draw;
    CardCheck check{*auth.bank, sold, auth.authenticator, draw};

    // Clears any password a previous test left on the shared AuthFixture, so a check starts with
    // an empty authentication line.
    CheckFixture() { auth.password.clear(); }
};

// The check window beside a stand-in for the main window, opened from the draw panel's button.
struct WindowFixture
{
    TestFolder dir;
    AuthFixture &auth = sharedAuth();
    // dir is declared first, so its folder exists before the register is built in it.
    ValidationRegister reg{dir.folder()};
    DrawState draw;
    QWidget mainWindow;
    CardCheckWindow *form = nullptr;

    explicit WindowFixture(CardKind kind = CardKind::TwentyFive, int kitSize = 0)
    {
        auth.password.clear();
        // Keeps the previews the window raises, so printSheet can collect them with
        // ReportPreview::takeShown.
        ReportPreview::startRecording();
        QVERIFY(reg.open());
        // The draw type is confirmed before the window is built, so a window made afterwards
        // starts with that kind's cells; cellsFollowTheConfirmedCardKind relies on this.
        draw.confirmDrawType(kind, kitSize);
        mainWindow.resize(1328, 676);
        // Parented to mainWindow, so Qt deletes the form together with that member.
        form = new CardCheckWindow(*auth.bank, reg, auth.authenticator, draw, &mainWindow);
        mainWindow.show();
        // The main window is made active first, then the button handler opens the form, then the
        // form is made active; activating the form empties its check, which
        // activatingTheWindowClearsTheCheck shows.
        QApplication::setActiveWindow(&mainWindow);
        form->ButtonConfClick();
        QApplication::setActiveWindow(form);
    }

    // A missing control ends the whole run with qFatal rather than letting a test dereference
    // null.
    template <typename T = QWidget> T *child(const QString &name) const
    {
        T *found = form->findChild<T *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    QLineEdit *edit() const { return child<QLineEdit>("EditConf"); }
    QString text(const char *label) const { return child<QLabel>(label)->text(); }
    QLabel *cell(int position) const { return child<QLabel>(QStringLiteral("C%1").arg(position)); }

    // setText replaces the whole text at once; the Return key is what makes the window run the
    // check on it.
    void type(const QString &text)
    {
        edit()->setText(text);
        QTest::keyClick(edit(), Qt::Key_Return);
    }

    QStringList cellTexts() const
    {
        QStringList texts;
        for (int position = 1; position <= 25; ++position)
            texts << cell(position)->text();
        return texts;
    }
    // Figures are the cells' WindowText colours: navy for a number not drawn, red for a drawn one.
    QList<QColor> figures() const
    {
        QList<QColor> colours;
        for (int position = 1; position <= 25; ++position)
            colours << cell(position)->palette().color(QPalette::WindowText);
        return colours;
    }
    // Grounds are the cells' Window colours, expected light grey throughout.
    QList<QColor> grounds() const
    {
        QList<QColor> colours;
        for (int position = 1; position <= 25; ++position)
            colours << cell(position)->palette().color(QPalette::Window);
        return colours;
    }
    // What the window shows of a check, for comparing before and after.
    QStringList shown() const
    {
        // The order is 25 cell texts, 25 figure colour names, then LabelVal, LabelSenha and
        // LabelKit, so LabelVal sits at size() - 3; badInputLeavesTheCheckShown depends on that
        // index.
        QStringList state = cellTexts();
        for (const QColor &colour : figures())
            state << colour.name();
        return state << text("LabelVal") << text("LabelSenha") << text("LabelKit");
    }

    // The printed texts of the check sheet by element name, through the Imprime button.
    QMap<QString, QString> printSheet() const
    {
        // Clicking Imprime must raise exactly one preview of form TFormRelConf with one page;
        // otherwise a warning is logged and an empty map returned, which makes the callers'
        // comparisons fail.
        QTest::mouseClick(child<QPushButton>("BitBtn1"), Qt::LeftButton);
        const QList<ReportPreview::Shown> previews = ReportPreview::takeShown();
        QMap<QString, QString> texts;
        if (previews.size() != 1 || previews[0].formName != "TFormRelConf" || previews[0].pageCount != 1) {
            qWarning("expected one preview of the check sheet, one page");
            return texts;
        }
        // Keyed by element name, so an element printed twice keeps only its last text.
        for (const PrintedText &printed : previews[0].pages.first().texts)
            texts.insert(printed.elementName, printed.text);
        return texts;
    }
};

// Compared against the cell palettes read by figures and grounds.
const QColor kNavy(0, 0, 128);
const QColor kRed(255, 0, 0);
const QColor kLightGrey(192, 192, 192);

// --- reading the sheet's PDF back ---

// The sheet's grid as it must print: framed at 96, 21, 191 x 229 in the band, which starts at the
// 10 mm margins.
const QPointF kBandOrigin(10 / 25.4 * 96, 10 / 25.4 * 96);
const QRectF kGridInBand(96, 21, 191, 229);

QRectF gridCell(int position)
{
    const qreal width = kGridInBand.width() / 5, height = kGridInBand.height() / 5;
    const int column = (position - 1) / 5, row = (position - 1) % 5;
    return QRectF(kGridInBand.left() + column * width, kGridInBand.top() + row * height, width, height)
        .translated(kBandOrigin);
}

} // namespace

// Each private slot is a test; a slot ending in _data supplies the rows for the slot of the same
// name.
class TestCardCheck : public QObject
{
    Q_OBJECT

private slots:
    // --- the check itself ---

    void textThatIsNoCardNumberIsIgnored_data()
    {
        // Every row must give no result: "1 9" is refused, while blanks only around the number are
        // accepted in theTypedNumberNamesTheCard.
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters") << "abc";
        QTest::newRow("digits and letters") << "12a";
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-5";
        QTest::newRow("past the bank") << "1000001";
        QTest::newRow("huge") << "99999999999999999999";
        QTest::newRow("blanks") << "   ";
        QTest::newRow("empty") << "";
        QTest::newRow("blank inside") << "1 9";
    }
    void textThatIsNoCardNumberIsIgnored()
    {
        QFETCH(QString, typed);
        CheckFixture f;
        // check returns an empty optional for text it ignores.
        QVERIFY(!f.check.check(typed));
    }

    // The typed text is the plain card number, never a card code with its check digit.
    void theTypedNumberNamesTheCard_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("cardLine");
        QTest::newRow("19 is card 19") << "19" << 19 << "Cartela: 19";
        QTest::newRow("blanks around") << "  7 " << 7 << "Cartela: 7";
        // The card line keeps the typed digits after the blanks are dropped: "0019" stays "0019",
        // while "  7 " becomes "7".
        QTest::newRow("leading zeros kept on the line") << "0019" << 19 << "Cartela: 0019";
        QTest::newRow("first card") << "1" << 1 << "Cartela: 1";
        QTest::newRow("last card") << "1000000" << 1000000 << "Cartela: 1000000";
    }
    void theTypedNumberNamesTheCard()
    {
        QFETCH(QString, typed);
        QFETCH(int, card);
        QFETCH(QString, cardLine);
        CheckFixture f;
        const std::optional<CardCheck::Result> result = f.check.check(typed);
        QVERIFY(result);
        QCOMPARE(result->card, card);
        QCOMPARE(result->cardLine, cardLine);
        QStringList numbers;
        for (const CardCheck::Cell &cell : result->cells)
            numbers << cell.number;
        // Card 1,000,000 has no built-in face: its cells stay empty.
        QCOMPARE(numbers, card <= BuiltInFaces::kCount ? builtInNumbers(card) : QStringList(25, QString()));
    }

    void validationLineReadsTheRegister_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("line");
        // Each card is paired with an entry added below; a lot or launch left empty there prints
        // as 0.
        QTest::newRow("not sold") << 31 << "Cartela NÃO validada";
        QTest::newRow("lot and launch") << 30 << "Validada Lote:7 Lan:2";
        QTest::newRow("direct validation") << 46 << "Validada Lote:0 Lan:0";
        QTest::newRow("lot without launch") << 50 << "Validada Lote:5 Lan:0";
        QTest::newRow("large lot") << 999999 << "Validada Lote:123456 Lan:78";
    }
    void validationLineReadsTheRegister()
    {
        QFETCH(int, card);
        QFETCH(QString, line);
        CheckFixture f;
        // Entries are card, lot and launch; empty braces leave a field without a value.
        for (const RegisterEntry &entry : {RegisterEntry{30, 7, 2}, RegisterEntry{46, {}, {}},
                                           RegisterEntry{50, 5, {}}, RegisterEntry{999999, 123456, 78}})
            QVERIFY(f.sold.add(entry));
        QCOMPARE(f.check.check(QString::number(card))->validationLine, line);
    }

    void authenticationLineNeedsThePassword()
    {
        CheckFixture f;
        // With no password set the authentication line is empty.
        QCOMPARE(f.check.check("19")->authenticationLine, QString());
        QVERIFY(f.auth.password.set("qz7k2"));
        const QString line = f.check.check("19")->authenticationLine;
        QVERIFY2(QRegularExpression("^Autenticação:\\d{5}$").match(line).hasMatch(), qPrintable(line));
        // mid(13) skips the 13 characters of "Autenticação:", leaving the five-digit code, which
        // must equal the authenticator's code for card 19.
        QCOMPARE(line.mid(13), f.auth.authenticator.codeFor(19));
        // A different card must give a different line, so the code depends on the card.
        QVERIFY(f.check.check("20")->authenticationLine != line);
        // Cleared so the shared AuthFixture carries no password into later tests.
        f.auth.password.clear();
    }

    void kitLineFollowsTheDrawsKitSize_data()
    {
        QTest::addColumn<int>("kitSize");
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("line");
        // Every row fits kits of consecutive cards from 1: card 30 in kits of 25 falls in 26 to
        // 50, in kits of 12 in 25 to 36, and card 1 in 1 to 12; a kit size of 0 gives an empty
        // line.
        QTest::newRow("no kit") << 0 << 30 << "";
        QTest::newRow("kit of 25") << 25 << 30 << "Kit com 25: " + kitOf(26, 50);
        QTest::newRow("kit of 25, its last card") << 25 << 50 << "Kit com 25: " + kitOf(26, 50);
        QTest::newRow("kit of 12") << 12 << 30 << "Kit com 12: " + kitOf(25, 36);
        QTest::newRow("kit of 12, first card") << 12 << 1 << "Kit com 12: " + kitOf(1, 12);
    }
    void kitLineFollowsTheDrawsKitSize()
    {
        QFETCH(int, kitSize);
        QFETCH(int, card);
        QFETCH(QString, line);
        CheckFixture f;
        // The kit size is set on the draw before the check, which reads it when called.
        f.draw.confirmDrawType(CardKind::TwentyFive, kitSize);
        QCOMPARE(f.check.check(QString::number(card))->kitLine, line);
    }

    void drawnNumbersAreMarked()
    {
        CheckFixture f;
        // Toggling adds a ball; toggling the same ball again takes it back, as done with 36 below.
        f.draw.toggleBall(13);
        f.draw.toggleBall(36);
        f.draw.toggleBall(75); // not on card 1
        // Runs a fresh check on each call, so each result reflects the balls drawn at that moment.
        const auto drawnAt = [&f] {
            QList<int> positions;
            const CardCheck::Result result = *f.check.check("1");
            for (int position = 1; position <= 25; ++position)
                if (result.cells[size_t(position - 1)].drawn)
                    positions << position;
            return positions;
        };
        QCOMPARE(drawnAt(), (QList<int>{kPositionOf13, kPositionOf36}));
        f.draw.toggleBall(36); // taken back
        QCOMPARE(drawnAt(), QList<int>{kPositionOf13});
    }

    // --- the window ---

    void windowAndControls()
    {
        WindowFixture f;
        // The form must be a separate, non-modal window of the main window, with a fixed size and
        // a close button but no minimise or maximise button.
        QCOMPARE(f.form->objectName(), QString("FormConf"));
        QCOMPARE(f.form->windowTitle(), QString("Confere cartela"));
        QVERIFY(f.form->isWindow() && f.form->parentWidget() == &f.mainWindow);
        QVERIFY(!f.form->isModal());
        QCOMPARE(f.form->size(), QSize(235, 362));
        const Qt::WindowFlags flags = f.form->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint) && !(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(f.text("Label1"), QString("Cartela"));
        QCOMPARE(f.child<QPushButton>("BitBtn1")->text(), QString("Imprime"));

        // Every control lies whole inside the white panel, and nothing lies outside it.
        const QWidget *panel = f.child("PanelConf");
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(Qt::white));
        QVERIFY(panel->isVisible());
        QStringList names = {"Label1", "EditConf", "LabelKit", "LabelVal", "Panel1", "LabelSenha", "BitBtn1"};
        // The five column title labels, which must also lie inside Panel1.
        for (const char *letter : {"LB", "LI", "LN", "LG", "LO"})
            names << letter;
        for (int position = 1; position <= 25; ++position)
            names << QStringLiteral("C%1").arg(position);
        // For each control: it must be a descendant of PanelConf, and its rectangle, mapped into
        // the panel, must lie wholly within the panel's rectangle.
        for (const QString &name : names) {
            const QWidget *control = f.child(name);
            QVERIFY2(panel->isAncestorOf(control), qPrintable(name));
            const QRect inPanel(control->mapTo(panel, QPoint(0, 0)), control->size());
            QVERIFY2(panel->rect().contains(inPanel), qPrintable(name));
        }
        for (const char *letter : {"LB", "LI", "LN", "LG", "LO"})
            QVERIFY(f.child("Panel1")->isAncestorOf(f.child(letter)));

        // The cells are numbered down each column, so cell 6 starts the second column.
        for (int position = 1; position <= 25; ++position) {
            const QLabel *cell = f.cell(position);
            QCOMPARE(cell->size(), QSize(37, 34));
            QVERIFY(cell->font().bold() && cell->font().pixelSize() == 24);
            // Within a column each cell sits below the one before at the same x; from position 6
            // on, each cell shares the y of the cell five back and lies to its right.
            if (position % 5 != 1)
                QVERIFY(cell->x() == f.cell(position - 1)->x() && cell->y() > f.cell(position - 1)->y());
            if (position > 5)
                QVERIFY(cell->y() == f.cell(position - 5)->y() && cell->x() > f.cell(position - 5)->x());
        }
        // The edit holds focus once the window is open.
        QVERIFY(f.edit()->hasFocus());
    }

    void cardOneNotSoldBeforeAnyBall()
    {
        WindowFixture f;
        f.type("1");
        QCOMPARE(f.text("LabelVal"), QString("Cartela NÃO validada"));
        // The first five cells are column 1 of card 1.
        QCOMPARE(f.cellTexts().mid(0, 5), (QStringList{"01", "13", "14", "04", "11"}));
        QCOMPARE(f.cellTexts(), builtInNumbers(1));
        // With no ball drawn, every figure is navy.
        QCOMPARE(f.figures(), QList<QColor>(25, kNavy));
        QCOMPARE(f.grounds(), QList<QColor>(25, kLightGrey));
        QCOMPARE(f.text("LabelSenha"), QString());
        QCOMPARE(f.text("LabelKit"), QString());
    }

    // The marks are those of the moment of the check, on the window and on its sheet.
    void drawnNumbersShowRedAndPrintWithAnX()
    {
        WindowFixture f;
        f.draw.toggleBall(13);
        f.draw.toggleBall(36);
        f.type("1");
        QList<QColor> expected(25, kNavy);
        expected[kPositionOf13 - 1] = expected[kPositionOf36 - 1] = kRed;
        QCOMPARE(f.figures(), expected);
        QCOMPARE(f.grounds(), QList<QColor>(25, kLightGrey));

        // Card 1 holds "01" at position 1, yet the ball drawn after the check stays unmarked: the
        // window and the sheet show the check as it was made.
        f.draw.toggleBall(1); // after the check: neither the window nor its sheet marks it
        QCOMPARE(f.figures(), expected);
        const QMap<QString, QString> sheet = f.printSheet();
        QCOMPARE(sheet.value("LabelCart"), QString("Cartela: 1"));
        const QStringList numbers = builtInNumbers(1);
        for (int position = 1; position <= 25; ++position) {
            // The sheet names the number elements n1 to n25 and the mark elements x1 to x25.
            QCOMPARE(sheet.value(QStringLiteral("n%1").arg(position)), numbers[position - 1]);
            const bool marked = position == kPositionOf13 || position == kPositionOf36;
            QCOMPARE(sheet.value(QStringLiteral("x%1").arg(position)), marked ? QString("X") : QString());
        }
        QCOMPARE(sheet.value("LabelAviso"),
                 QString("Cartela impressa para conferência. Não tem valor para requisição de premios"));
    }

    void soldCardWithCodeAndKit()
    {
        WindowFixture f(CardKind::TwentyFive, 25);
        // A sold card with a password and a kit fills all three lines, and the sheet carries the
        // same code as the window.
        QVERIFY(f.reg.insert({30, 7, 2}));
        QVERIFY(f.auth.password.set("ABCDE"));
        f.type("30");
        QCOMPARE(f.text("LabelVal"), QString("Validada Lote:7 Lan:2"));
        QCOMPARE(f.text("LabelKit"), "Kit com 25: " + kitOf(26, 50));
        const QString code = f.auth.authenticator.codeFor(30);
        QCOMPARE(code.size(), 5);
        QCOMPARE(f.text("LabelSenha"), "Autenticação:" + code);
        QCOMPARE(f.printSheet().value("LabelSenha"), "Autenticação:" + code);

        // With the password cleared, checking the same card again empties the code, so the line is
        // worked out on each check.
        f.auth.password.clear();
        f.type("30");
        QCOMPARE(f.text("LabelSenha"), QString());
    }

    // The longest lines the window shows are read whole.
    void linesFitTheirLabels()
    {
        WindowFixture f(CardKind::TwentyFive, 25);
        // The largest lot and launch make the longest validation line; by the kit rule the kit
        // rows above follow, card 999999 falls in the kit from 999976 to 1000000, giving the
        // longest kit line.
        QVERIFY(f.reg.insert({999999, 999999, 99})); // a lot's launches end at 99
        QVERIFY(f.auth.password.set("ABCDE"));
        f.type("999999");
        for (const char *name : {"LabelVal", "LabelKit", "LabelSenha"}) {
            const QLabel *label = f.child<QLabel>(name);
            QVERIFY(!label->text().isEmpty());
            // A line is read whole when its advance in the label's own font is no wider than the
            // label.
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(needed <= label->width(),
                     qPrintable(QStringLiteral("%1: %2 > %3").arg(name).arg(needed).arg(label->width())));
        }
        f.auth.password.clear();
    }

    void typingEmptiesTheValidationLineOnly()
    {
        WindowFixture f;
        f.type("1");
        const QStringList before = f.shown();
        // After setText("1") the cursor is at the end, so the key appends to give "15"; typing
        // empties only the validation line and leaves the cells shown.
        QTest::keyClick(f.edit(), Qt::Key_5);
        QCOMPARE(f.text("LabelVal"), QString());
        QCOMPARE(f.cellTexts(), before.mid(0, 25));
        QCOMPARE(f.edit()->text(), QString("15"));
    }

    void badInputLeavesTheCheckShown_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters") << "abc";
        QTest::newRow("zero") << "0";
        QTest::newRow("past the bank") << "1000001";
        QTest::newRow("huge") << "99999999999999999999";
        QTest::newRow("blanks") << "   ";
    }
    void badInputLeavesTheCheckShown()
    {
        QFETCH(QString, typed);
        WindowFixture f(CardKind::TwentyFive, 12);
        QVERIFY(f.reg.insert({30, 7, 2}));
        QVERIFY(f.auth.password.set("ABCDE"));
        // Draws one of card 30's own face numbers, so the shown check has a red mark to keep.
        f.draw.toggleBall(faceNumberValue(*f.auth.bank, 30, 1));
        f.type("30");
        QStringList expected = f.shown();
        // Typing the bad text is expected to empty LabelVal, as any typing does; everything else,
        // and the printed sheet, must stay as it was.
        expected[expected.size() - 3] = QString(); // LabelVal
        const QMap<QString, QString> sheet = f.printSheet();

        f.type(typed);
        QCOMPARE(f.shown(), expected);
        QCOMPARE(f.printSheet(), sheet);
        f.auth.password.clear();
    }

    void activatingTheWindowClearsTheCheck()
    {
        WindowFixture f;
        f.draw.toggleBall(13);
        f.type("1");
        // Switching to the main window leaves the check in place; coming back to the form empties
        // the edit, the validation line and the cells, and resets the colours.
        QApplication::setActiveWindow(&f.mainWindow);
        QCOMPARE(f.cellTexts(), builtInNumbers(1)); // leaving it changes nothing
        QApplication::setActiveWindow(f.form);
        QCOMPARE(f.edit()->text(), QString());
        QCOMPARE(f.text("LabelVal"), QString());
        QCOMPARE(f.cellTexts(), QStringList(25, QString()));
        QCOMPARE(f.figures(), QList<QColor>(25, kNavy));
        QCOMPARE(f.grounds(), QList<QColor>(25, kLightGrey));
        QVERIFY(f.child("PanelConf")->isVisible());
        QVERIFY(f.edit()->hasFocus());
    }

    void theDrawPanelsButtonOpensTheWindowEmpty()
    {
        WindowFixture f;
        f.type("1");
        // A hidden form that is reopened through the button must show again, empty, with focus in
        // the edit.
        f.form->hide();
        QApplication::setActiveWindow(&f.mainWindow);
        f.form->ButtonConfClick();
        QVERIFY(f.form->isVisible());
        QCOMPARE(f.cellTexts(), QStringList(25, QString()));
        QCOMPARE(f.form->focusWidget(), f.edit());
    }

    void beforeAnyCheckTheSheetIsAnEmptyGrid()
    {
        WindowFixture f;
        const QMap<QString, QString> sheet = f.printSheet();
        for (int position = 1; position <= 25; ++position) {
            // The "missing" default tells a missing element apart from an empty one: each element
            // must be present with empty text.
            QCOMPARE(sheet.value(QStringLiteral("n%1").arg(position), "missing"), QString());
            QCOMPARE(sheet.value(QStringLiteral("x%1").arg(position), "missing"), QString());
        }
        QCOMPARE(sheet.value("LabelCart"), QString());
        QCOMPARE(sheet.value("LabelSenha"), QString());
    }

    // The cells the confirmed card kind does not count are hidden, on the window and on the sheet;
    // a window made after the confirmation starts that way too.
    void cellsFollowTheConfirmedCardKind_data()
    {
        QTest::addColumn<CardKind>("kind");
        QTest::newRow("15 numbers") << CardKind::Fifteen;
        QTest::newRow("20 numbers") << CardKind::Twenty;
        QTest::newRow("5 numbers") << CardKind::Five;
        QTest::newRow("25 numbers") << CardKind::TwentyFive;
    }
    void cellsFollowTheConfirmedCardKind()
    {
        QFETCH(CardKind, kind);
        // The positions the kind hides, from the table written out above.
        const QList<int> hidden = positionsIn(kind, false);
        const auto checkHidden = [&hidden](const WindowFixture &f) {
            for (int position = 1; position <= 25; ++position)
                QVERIFY2(f.cell(position)->isVisible() != hidden.contains(position),
                         qPrintable(QStringLiteral("C%1").arg(position)));
        };
        // Built with another kind and then switched, so the window must follow a confirmation made
        // after it exists; TwentyFive starts from Five so the kind really changes.
        WindowFixture afterwards(kind == CardKind::TwentyFive ? CardKind::Five : CardKind::TwentyFive);
        afterwards.draw.confirmDrawType(kind, 0);
        checkHidden(afterwards);
        WindowFixture before(kind);
        checkHidden(before);

        before.draw.toggleBall(13);
        before.type("1");
        const QMap<QString, QString> sheet = before.printSheet();
        for (int position = 1; position <= 25; ++position) {
            for (const char *element : {"n", "x"}) {
                const QString name = QString::fromLatin1(element) + QString::number(position);
                // A hidden cell has neither its number nor its mark element on the sheet, and a
                // shown cell has both.
                QVERIFY2(sheet.contains(name) != hidden.contains(position), qPrintable(name));
            }
        }
    }

    void columnTitlesOnWindowAndSheet()
    {
        WindowFixture f;
        const QStringList titles = {"Q", "U", "I", "N", "A"};
        // Titles set on the form appear on LB to LO and as Titulo1 to Titulo5 on the sheet.
        f.form->setColumnTitles(titles);
        const QMap<QString, QString> sheet = f.printSheet();
        const char *letters[] = {"LB", "LI", "LN", "LG", "LO"};
        for (int column = 0; column < 5; ++column) {
            QCOMPARE(f.text(letters[column]), titles[column]);
            QCOMPARE(sheet.value(QStringLiteral("Titulo%1").arg(column + 1)), titles[column]);
        }
    }

    // --- the sheet on paper ---

    void sheetPdfPrintsTheCardWhereItBelongs()
    {
        // Both tools are needed to read the PDF back, so the test is skipped without them.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty() ||
            QStandardPaths::findExecutable("pdfinfo").isEmpty())
            QSKIP("poppler-utils (scripts/setup-deps --for-tests) is not installed");
        CheckFixture f;
        QVERIFY(f.auth.password.set("ABCDE"));
        f.draw.toggleBall(13);
        f.draw.toggleBall(36);
        // The sheet is built and filled straight from a check result, without the window; one
        // empty row gives a one-page document.
        ReportForm form = makeReportForm(checkSheetFormDescription());
        fillCheckSheet(form, *f.check.check("1"), CardKind::TwentyFive, {"B", "I", "N", "G", "O"});
        MemoryRows rows = MemoryRows::singleEmptyRow();
        ReportDocument document(form, rows);
        TestFolder dir;
        const QString path = dir.filePath("conferencia.pdf");
        QString error;
        QVERIFY2(writeReportPdf(document, path, &error), qPrintable(error));

        // pdfinfo gives the page size in points: 169.6 / 25.4 × 72 ≈ 480.8 and 107.2 / 25.4 × 72 ≈
        // 303.9, hence the 480 or 481 and 303 or 304 in the pattern.
        const QString info = runTool("pdfinfo", {path});
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+1\\b")), qPrintable(info));
        // 169.6 x 107.2 mm
        QVERIFY2(info.contains(QRegularExpression("Page size:\\s+48[01](\\.\\d+)? x 30[34](\\.\\d+)? pts")),
                 qPrintable(info));
        QVERIFY(runTool("pdftotext", {"-layout", path, "-"})
                    .contains("Cartela impressa para conferência. Não tem valor para requisição de premios"));

        // The checks below compare these word boxes with gridCell and kBandOrigin directly, so
        // they must share those units.
        const QList<PdfWord> words = pdfWords(path);
        const auto find = [&words](const QString &text) {
            QList<QRectF> boxes;
            for (const PdfWord &word : words)
                if (word.text == text)
                    boxes << word.box;
            return boxes;
        };
        // Each number in its own cell, each X in the cell of a drawn number.
        const QStringList numbers = builtInNumbers(1);
        for (int position = 1; position <= 25; ++position) {
            const QList<QRectF> boxes = find(numbers[position - 1]);
            // Each face number must appear exactly once, and within its own cell.
            QCOMPARE(boxes.size(), 1);
            QVERIFY2(gridCell(position).contains(boxes[0]), qPrintable(numbers[position - 1]));
        }
        QList<int> marked;
        // Each X is assigned to the cell holding its centre; the list is sorted before it is
        // compared.
        for (const QRectF &mark : find("X")) {
            for (int position = 1; position <= 25; ++position)
                if (gridCell(position).contains(mark.center()))
                    marked << position;
        }
        std::sort(marked.begin(), marked.end());
        QCOMPARE(marked, (QList<int>{kPositionOf13, kPositionOf36}));
        // The letters stand over their columns, above the frame.
        const QStringList letters = {"B", "I", "N", "G", "O"};
        for (int column = 0; column < 5; ++column) {
            const QList<QRectF> boxes = find(letters[column]);
            QCOMPARE(boxes.size(), 1);
            // Position 5 × column + 1 is the top cell of that column.
            const QRectF cell = gridCell(5 * column + 1);
            QVERIFY(qAbs(boxes[0].center().x() - cell.center().x()) < 3);
            QVERIFY(boxes[0].center().y() < cell.top());
        }
        // The card line and the code beside the grid, where the sheet puts them.
        const QList<QRectF> cardLine = find("Cartela:");
        // Face numbers print with two digits, such as "01", so the lone "1" must be the card
        // line's number.
        QVERIFY(cardLine.size() == 1 && find("1").size() == 1);
        // The card line starts 303 right of and 110 below the band origin, within 2 across and 6
        // down.
        QVERIFY(qAbs(cardLine[0].left() - (kBandOrigin.x() + 303)) < 2);
        QVERIFY(qAbs(cardLine[0].top() - (kBandOrigin.y() + 110)) < 6);
        const QList<QRectF> code = find("Autenticação:" + f.auth.authenticator.codeFor(1));
        QCOMPARE(code.size(), 1);
        QVERIFY(qAbs(code[0].left() - (kBandOrigin.x() + 302)) < 2);
        QVERIFY(qAbs(code[0].top() - (kBandOrigin.y() + 150)) < 6);
        f.auth.password.clear();
    }

    // The frame and the lines between the cells print 2 pixels wide at their places.
    void sheetGridLinesPrint()
    {
        // An empty result and no titles leave only the grid to draw.
        ReportForm form = makeReportForm(checkSheetFormDescription());
        fillCheckSheet(form, {}, CardKind::TwentyFive, {});
        MemoryRows rows = MemoryRows::singleEmptyRow();
        ReportDocument document(form, rows);
        constexpr qreal kScale = 4;
        // Rendered at scale 4, so one page unit spans four image pixels; darkAt multiplies its
        // coordinates to match.
        const QImage page = document.renderPage(0, kScale);
        const auto darkAt = [&page](qreal x, qreal y) {
            const QColor c = page.pixelColor(QPointF(x * kScale, y * kScale).toPoint());
            // A pixel counts as dark when red, green and blue are all below 90.
            return c.red() < 90 && c.green() < 90 && c.blue() < 90;
        };
        const QRectF grid = kGridInBand.translated(kBandOrigin);
        for (int n = 0; n <= 5; ++n) {
            // Inside the frame the lines lie centred on the cell borders; the frame itself inside its box.
            const qreal inset = n == 0 ? 1 : n == 5 ? -1 : 0;
            const qreal x = grid.left() + n * grid.width() / 5 + inset;
            const qreal y = grid.top() + n * grid.height() / 5 + inset;
            for (int k = 0; k < 5; ++k) {
                const qreal alongX = grid.left() + (k + 0.5) * grid.width() / 5;
                const qreal alongY = grid.top() + (k + 0.5) * grid.height() / 5;
                QVERIFY2(darkAt(x, alongY), qPrintable(QStringLiteral("vertical line %1").arg(n)));
                QVERIFY2(darkAt(alongX, y), qPrintable(QStringLiteral("horizontal line %1").arg(n)));
                // The points 2 units either side must stay light, which bounds how wide each line
                // prints.
                QVERIFY(!darkAt(x - 2, alongY) && !darkAt(x + 2, alongY));
                QVERIFY(!darkAt(alongX, y - 2) && !darkAt(alongX, y + 2));
            }
        }
    }
};

// QTEST_MAIN builds the application object the widgets need and runs every private slot; the moc
// include is needed because the Q_OBJECT class is defined in this file.
QTEST_MAIN(TestCardCheck)
#include "tst_cardcheck.moc"
