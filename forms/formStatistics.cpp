// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formStatistics.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <iterator>
#include <tuple>
#include <vector>

#include "EntropyPlot.h"
#include "ErrorDisplay.h"
#include "QtText.h"
#include "StatisticsFormat.h"
#include "WholeFile.h"

namespace frekvia {

namespace {

// The save dialog for the plot, built once and shared by every statistics window; btnSavePlotClick
// passes it to the window services to run.
const TFileDialog dlgSavePlot{"dlgSavePlot", TFileDialog::TMode::Save, false, {}, true};

// Formats with the digit grouping of the default locale, so 1234567 reads "1,234,567" under an
// English locale.
QString Grouped(std::int64_t number) {
  return QLocale().toString(static_cast<qlonglong>(number));
}

// Only exactly one takes the singular: 0 gives "0 bytes" and 2048 gives "2,048 bytes" under an
// English locale.
QString SizeText(std::int64_t size) {
  return size == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(Grouped(size));
}

// The picture's format, from the name the dialog returned.
TPictureFormat PictureFormatOf(const QString& path) {
  // The suffix test ignores case, so "plot.PNG" gives Png; any other name, with or without ".svg",
  // gives Svg.
  return path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ? TPictureFormat::Png
                                                                    : TPictureFormat::Svg;
}

}  // namespace

// Qt::Window makes this a window of its own even when it has a parent. The services are held by
// reference, so they must outlive the window.
TfrmStatistics::TfrmStatistics(IWindowServices& services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(services) {
  setObjectName(QStringLiteral("frmStatistics"));
  setWindowTitle(QStringLiteral("Statistics"));
  FormCreate();
  resize(640, 520);
}

// Appends one row to the figures grid: the caption in column 0 and an empty value label in column
// 1, named so it can be found by name. Both are plain text, so a value is never read as markup.
// The value can be selected with the mouse for copying. The returned label is the one Show fills
// in later.
QLabel* TfrmStatistics::AddFigure(const char* name, const QString& caption) {
  const int row = figures_->rowCount();
  auto* label = new QLabel(caption, this);
  label->setTextFormat(Qt::PlainText);
  figures_->addWidget(label, row, 0);
  auto* value = new QLabel(this);
  value->setObjectName(QString::fromLatin1(name));
  value->setTextFormat(Qt::PlainText);
  value->setTextInteractionFlags(Qt::TextSelectableByMouse);
  figures_->addWidget(value, row, 1);
  return value;
}

void TfrmStatistics::FormCreate() {
  auto* layout = new QVBoxLayout(this);
  figures_ = new QGridLayout;
  // Column 1 takes all spare width, so the values stretch while the captions keep their size.
  figures_->setColumnStretch(1, 1);
  figures_->setHorizontalSpacing(16);
  lblSize = AddFigure("lblSize", QStringLiteral("Size"));
  // The figures of `frekvia stats`, in its words.
  const std::vector<TReportFigure> captions = ReportFigures(TByteStatistics{});
  const char* const names[] = {
      "lblEntropy", "lblCompression",  "lblChiSquare",       "lblChiSquareP",
      "lblMean",    "lblMonteCarloPi", "lblMonteCarloError", "lblSerialCorrelation"};
  // Ties the name list to the array size at compile time, so adding a label to one without the
  // other fails to build.
  static_assert(std::size(names) == std::tuple_size_v<decltype(lblFigures)>);
  // Only the Label of each figure is read, so the values of a report on empty statistics do not
  // matter. The report must have at least one figure per name, in the same order.
  for (std::size_t i = 0; i < lblFigures.size(); ++i) {
    lblFigures[i] = AddFigure(names[i], QString::fromStdString(captions[i].Label));
  }
  layout->addLayout(figures_);

  pltEntropy = new TEntropyPlot(this);
  pltEntropy->setObjectName(QStringLiteral("pltEntropy"));
  pltEntropy->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  connect(pltEntropy, &TEntropyPlot::BlockHovered, this, &TfrmStatistics::ShowHovered);
  // Stretch 1 gives the plot all the vertical space that the figures and the bottom row leave.
  layout->addWidget(pltEntropy, 1);

  auto* bottom = new QHBoxLayout;
  lblPlotPoint = new QLabel(this);
  lblPlotPoint->setObjectName(QStringLiteral("lblPlotPoint"));
  lblPlotPoint->setTextFormat(Qt::PlainText);
  // Keeps its height while the pointer is off the curve, so the plot does not jump.
  lblPlotPoint->setMinimumHeight(lblPlotPoint->fontMetrics().height());
  bottom->addWidget(lblPlotPoint, 1);
  btnSavePlot = new QPushButton(QStringLiteral("Save Plot..."), this);
  btnSavePlot->setObjectName(QStringLiteral("btnSavePlot"));
  connect(btnSavePlot, &QPushButton::clicked, this, &TfrmStatistics::btnSavePlotClick);
  bottom->addWidget(btnSavePlot);
  layout->addLayout(bottom);
}

void TfrmStatistics::Show(const TByteStatistics& statistics, const TEntropyProfile& profile,
                          const std::string& fileName) {
  setWindowTitle(QStringLiteral("Statistics - %1").arg(FileNameText(fileName)));
  lblSize->setText(SizeText(statistics.Size));
  // Read in the same order as the captions in FormCreate, so each value lands beside its own
  // caption.
  const std::vector<TReportFigure> figures = ReportFigures(statistics);
  for (std::size_t i = 0; i < lblFigures.size(); ++i) {
    lblFigures[i]->setText(QString::fromStdString(figures[i].Value));
  }
  // The plot keeps this profile, and ShowHovered reads its blocks back from it; show() then raises
  // a hidden window.
  pltEntropy->SetProfile(profile);
  show();
}

void TfrmStatistics::ShowHovered(int index) {
  // A negative index means no block is under the pointer. The label is cleared but keeps its
  // minimum height.
  if (index < 0) {
    lblPlotPoint->clear();
    return;
  }
  // Any other index must lie within the profile the plot holds. The end offset is inclusive: a
  // block at offset 4096 with length 4096 and entropy 7.9821 shows "Offset 4,096 to 8,191: 7.982
  // bits per byte".
  const TEntropyBlock& block = pltEntropy->Profile().Blocks[index];
  lblPlotPoint->setText(QStringLiteral("Offset %1 to %2: %3 bits per byte")
                            .arg(Grouped(block.Offset), Grouped(block.Offset + block.Length - 1),
                                 QString::number(block.Entropy, 'f', 3)));
}

void TfrmStatistics::btnSavePlotClick() {
  const QString path = services_.RunFileDialog(this, dlgSavePlot);
  // An empty path means the dialog was cancelled, so nothing is rendered or written.
  if (path.isEmpty()) return;
  // The picture is rendered before the write, in the format that the chosen name's suffix selects.
  const QByteArray picture = pltEntropy->Picture(PictureFormatOf(path));
  try {
    WriteWholeFile(FileName(path), std::string_view(picture.constData(), picture.size()));
  } catch (const std::exception& error) {
    services_.ShowError(this, ErrorMessageText(error), ErrorReasonText(error));
  }
}

}  // namespace frekvia
