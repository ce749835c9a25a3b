/*
 * Builds the scan settings dialog from a device's SANE options and hands the chosen settings to
 * whoever set onScan. The constructor calls one add step per setting; each step adds a form row
 * only when the options support it and leaves its widget null otherwise, and settings() reads only
 * the widgets that exist. The page-size list and the width and height boxes keep each other in
 * step through choosePageSize and matchPageSize. showScanning and showProblem switch the dialog
 * between a scan in progress and a failed one, and reject hides it and calls onCancel.
 */
#include "sane_manager/source_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace quillox::sane_manager {

using namespace twain;

namespace {

// A named page size, in millimetres, offered only where it fits the glass.
struct PageSize {
    const char* name;
    double width;
    double height;
};

constexpr PageSize pageSizes[] = {
    {"A4 (210 x 297 mm)", 210, 297},       {"A5 (148 x 210 mm)", 148, 210},
    {"A6 (105 x 148 mm)", 105, 148},       {"Letter (8.5 x 11 in)", 215.9, 279.4},
    {"Legal (8.5 x 14 in)", 215.9, 355.6}, {"Business card (85 x 55 mm)", 85, 55},
};

// The resolutions offered where the device takes any in a range.
constexpr int usualResolutions[] = {75, 100, 150, 200, 300, 400, 600, 1200};

// Any pixel type other than RGB and gray is shown as black and white.
QString modeName(TW_INT16 pixelType) {
    switch (pixelType) {
    case TWPT_RGB:
        return "Colour";
    case TWPT_GRAY:
        return "Gray";
    default:
        return "Black and white";
    }
}

// Rounded to whole millimetres: a glass of 215.9 x 297.2 mm reads "Whole glass (216 x 297 mm)".
QString areaText(double width, double height) {
    return QString("Whole glass (%1 x %2 mm)").arg(std::round(width)).arg(std::round(height));
}

} // namespace

SourceDialog::SourceDialog(const SaneDevice& device, const SaneOptions& options)
    : form_(new QFormLayout), settings_(new QWidget(this)), problem_(new QLabel(this)) {
    setWindowTitle("Scan");
    auto* name = new QLabel(QString("<b>%1 %2</b><br>%3")
                                .arg(QString::fromStdString(device.vendor).toHtmlEscaped(),
                                     QString::fromStdString(device.model).toHtmlEscaped(),
                                     QString::fromStdString(device.name).toHtmlEscaped()),
                            this);
    // The device's current values preselect each row's choice.
    const ScanSettings current = currentSettings(options);
    addModes(options, current);
    addResolutions(options, current);
    addArea(options, current);
    addSources(options, current);
    problem_->setObjectName("problem");
    problem_->setWordWrap(true);
    problem_->hide();
    auto* buttons = new QDialogButtonBox(this);
    scan_ = buttons->addButton("&Scan", QDialogButtonBox::AcceptRole);
    scan_->setObjectName("scan");
    scan_->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName("cancel");
    // Scan does not close the dialog: it hides an earlier problem and passes the settings on, and
    // the dialog stays open until showScanning, showProblem or reject changes it.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        problem_->hide();
        if (onScan)
            onScan(settings());
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &SourceDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name);
    form_->setContentsMargins(0, 0, 0, 0);
    // The rows sit in their own widget so that showScanning can disable all of them at once.
    settings_->setLayout(form_);
    layout->addWidget(settings_);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
}

void SourceDialog::addModes(const SaneOptions& options, const ScanSettings& current) {
    // Without modes there is no row, and settings() leaves the mode unset.
    modes_ = availableModes(options);
    if (modes_.empty())
        return;
    mode_ = new QComboBox(this);
    mode_->setObjectName("mode");
    for (const ScanMode& mode : modes_) {
        mode_->addItem(modeName(mode.pixelType));
        if (current.mode && current.mode->pixelType == mode.pixelType)
            mode_->setCurrentIndex(mode_->count() - 1);
    }
    form_->addRow("&Mode:", mode_);
}

void SourceDialog::addResolutions(const SaneOptions& options, const ScanSettings& current) {
    // A device with a range gets the usual values inside it: a range of 50 to 600 offers 75
    // through 600 and drops 1200.
    std::vector<double> choices = options.numberChoices("resolution");
    if (const std::optional<NumberRange> range = options.range("resolution"))
        for (const int dpi : usualResolutions)
            if (dpi >= range->minimum && dpi <= range->maximum)
                choices.push_back(dpi);
    // The current resolution is added when it is not among the choices, so that it can be
    // preselected.
    if (current.resolution &&
        std::find(choices.begin(), choices.end(), *current.resolution) == choices.end())
        choices.push_back(*current.resolution);
    if (choices.empty())
        return;
    std::sort(choices.begin(), choices.end());
    resolution_ = new QComboBox(this);
    resolution_->setObjectName("resolution");
    for (const double dpi : choices) {
        // Each item keeps its dpi as item data, which settings() reads back.
        resolution_->addItem(QString("%1 dpi").arg(dpi), dpi);
        // An unset current resolution compares unequal to every choice, so the first item stays
        // selected.
        if (current.resolution == dpi)
            resolution_->setCurrentIndex(resolution_->count() - 1);
    }
    form_->addRow("&Resolution:", resolution_);
}

void SourceDialog::addArea(const SaneOptions& options, const ScanSettings& current) {
    const std::optional<ScanArea> largest = largestArea(options);
    // The area rows need both the glass size and a current area; without them width_ stays null
    // and settings() sets no area.
    if (!largest || !current.area)
        return;
    pageSize_ = new QComboBox(this);
    pageSize_->setObjectName("pageSize");
    pageSize_->addItem(areaText(largest->width, largest->height),
                       QSizeF(largest->width, largest->height));
    // Half a millimetre of slack: Letter at 215.9 mm is still offered on a 215.5 mm glass.
    for (const PageSize& size : pageSizes)
        if (size.width <= largest->width + 0.5 && size.height <= largest->height + 0.5)
            pageSize_->addItem(size.name, QSizeF(size.width, size.height));
    // Custom carries no size; its empty item data makes choosePageSize ignore it and marks it as
    // the fallback in matchPageSize.
    pageSize_->addItem("Custom");
    // Each box runs from 1 mm to the glass's size, so a current value beyond the glass is clamped
    // to it.
    const auto spinBox = [this](const char* name, double limit, double value) {
        auto* box = new QDoubleSpinBox(this);
        box->setObjectName(name);
        box->setDecimals(1);
        box->setRange(1, limit);
        box->setSuffix(" mm");
        box->setValue(value);
        connect(box, &QDoubleSpinBox::valueChanged, this, &SourceDialog::matchPageSize);
        return box;
    };
    width_ = spinBox("width", largest->width, current.area->width);
    height_ = spinBox("height", largest->height, current.area->height);
    // Connected before matchPageSize runs: if the current area matches a named size other than the
    // first item, the index change runs choosePageSize, which sets the boxes to that size's exact
    // values.
    connect(pageSize_, &QComboBox::currentIndexChanged, this, &SourceDialog::choosePageSize);
    matchPageSize();
    form_->addRow("&Page size:", pageSize_);
    form_->addRow("&Width:", width_);
    form_->addRow("&Height:", height_);
}

void SourceDialog::addSources(const SaneOptions& options, const ScanSettings& current) {
    // A single source leaves nothing to choose, so there is no row and settings() sets no source.
    const std::vector<std::string> sources = options.choices("source");
    if (sources.size() < 2)
        return;
    source_ = new QComboBox(this);
    source_->setObjectName("source");
    for (const std::string& source : sources) {
        source_->addItem(QString::fromStdString(source));
        if (current.source == source)
            source_->setCurrentIndex(source_->count() - 1);
    }
    form_->addRow("Scan &from:", source_);
}

// Custom, or any item without a size, leaves the boxes as they are.
void SourceDialog::choosePageSize(int index) {
    const QSizeF size = pageSize_->itemData(index).toSizeF();
    if (size.isEmpty())
        return;
    // Blocked so that setting the width does not run matchPageSize with the old height, which
    // would match nothing and switch the list to Custom.
    const QSignalBlocker widthBlocker(width_);
    const QSignalBlocker heightBlocker(height_);
    width_->setValue(size.width());
    height_->setValue(size.height());
}

// The page size that the width and height make, or Custom.
void SourceDialog::matchPageSize() {
    // The last item, Custom, is the fallback and is not compared.
    const QSizeF chosen(width_->value(), height_->value());
    int match = pageSize_->count() - 1;
    // The first size within half a millimetre on both sides wins, so the whole glass beats a named
    // size of equal size.
    for (int i = 0; i < pageSize_->count() - 1; ++i) {
        const QSizeF size = pageSize_->itemData(i).toSizeF();
        if (std::abs(size.width() - chosen.width()) < 0.5 &&
            std::abs(size.height() - chosen.height()) < 0.5) {
            match = i;
            break;
        }
    }
    pageSize_->setCurrentIndex(match);
}

ScanSettings SourceDialog::settings() const {
    ScanSettings settings;
    // The combo's items follow the order of modes_, so its index picks the matching mode.
    if (mode_ && mode_->currentIndex() >= 0)
        settings.mode = modes_[std::size_t(mode_->currentIndex())];
    if (resolution_)
        settings.resolution = resolution_->currentData().toDouble();
    if (width_)
        settings.area = ScanArea{width_->value(), height_->value()};
    if (source_)
        settings.source = source_->currentText().toStdString();
    return settings;
}

// Cancel stays enabled so that it can stop the scan.
void SourceDialog::showScanning() {
    settings_->setEnabled(false);
    scan_->setEnabled(false);
    // Clears the red of an earlier problem.
    problem_->setStyleSheet({});
    problem_->setText("Scanning...");
    problem_->show();
}

void SourceDialog::showProblem(const QString& problem) {
    settings_->setEnabled(true);
    scan_->setEnabled(true);
    problem_->setStyleSheet("color: #b00000");
    problem_->setText(problem);
    problem_->show();
    // The dialog may have been hidden meanwhile, so it is shown again.
    show();
}

// Hides instead of closing through QDialog, so the same dialog can be shown again; onCancel is
// optional.
void SourceDialog::reject() {
    hide();
    if (onCancel)
        onCancel();
}

} // namespace quillox::sane_manager
