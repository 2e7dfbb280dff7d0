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
#include <optional>

#include "EntropyPlot.h"
#include "ErrorDisplay.h"
#include "QtText.h"
#include "WholeFile.h"

namespace frekvia {

namespace {

const TFileDialog dlgSavePlot{"dlgSavePlot", TFileDialog::TMode::Save, false, {}, true};

QString Grouped(std::int64_t number) {
  return QLocale().toString(static_cast<qlonglong>(number));
}

QString SizeText(std::int64_t size) {
  return size == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(Grouped(size));
}

std::optional<double> Percent(const std::optional<double>& fraction) {
  if (!fraction) return std::nullopt;
  return *fraction * 100;
}

// The picture's format, from the name the dialog returned.
TPictureFormat PictureFormatOf(const QString& path) {
  return path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ? TPictureFormat::Png
                                                                    : TPictureFormat::Svg;
}

// A figure as the window shows it: "undefined" when the input has none.
QString FigureText(const std::optional<double>& value, int decimals, const QString& reading) {
  if (!value) return QStringLiteral("undefined");
  return QString::number(*value, 'f', decimals) + QLatin1Char(' ') + reading;
}

}  // namespace

TfrmStatistics::TfrmStatistics(IWindowServices& services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(services) {
  setObjectName(QStringLiteral("frmStatistics"));
  setWindowTitle(QStringLiteral("Statistics"));
  FormCreate();
  resize(640, 520);
}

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
  figures_->setColumnStretch(1, 1);
  figures_->setHorizontalSpacing(16);
  lblSize = AddFigure("lblSize", QStringLiteral("Size"));
  lblEntropy = AddFigure("lblEntropy", QStringLiteral("Entropy"));
  lblCompression = AddFigure("lblCompression", QStringLiteral("Optimum compression"));
  lblChiSquare = AddFigure("lblChiSquare", QStringLiteral("Chi-square"));
  lblChiSquareP = AddFigure("lblChiSquareP", QStringLiteral("Random input exceeds the chi-square"));
  lblMean = AddFigure("lblMean", QStringLiteral("Arithmetic mean"));
  lblMonteCarloPi = AddFigure("lblMonteCarloPi", QStringLiteral("Monte Carlo value for Pi"));
  lblMonteCarloError = AddFigure("lblMonteCarloError", QStringLiteral("Monte Carlo error"));
  lblSerialCorrelation = AddFigure("lblSerialCorrelation", QStringLiteral("Serial correlation"));
  layout->addLayout(figures_);

  pltEntropy = new TEntropyPlot(this);
  pltEntropy->setObjectName(QStringLiteral("pltEntropy"));
  pltEntropy->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  connect(pltEntropy, &TEntropyPlot::BlockHovered, this, &TfrmStatistics::ShowHovered);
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
  lblEntropy->setText(
      FigureText(statistics.Entropy, 6, QStringLiteral("bits per byte (8 = random)")));
  lblCompression->setText(
      FigureText(statistics.CompressionPercent, 2, QStringLiteral("% smaller (0 = random)")));
  lblChiSquare->setText(FigureText(statistics.ChiSquare, 2, QStringLiteral("(255 = random)")));
  lblChiSquareP->setText(FigureText(Percent(statistics.ChiSquareP), 2,
                                    QStringLiteral("% of the time (10 to 90 = random)")));
  lblMean->setText(FigureText(statistics.Mean, 4, QStringLiteral("(127.5 = random)")));
  lblMonteCarloPi->setText(
      FigureText(statistics.MonteCarloPi, 9, QStringLiteral("(3.141592654 = random)")));
  lblMonteCarloError->setText(
      FigureText(statistics.MonteCarloErrorPercent, 2, QStringLiteral("% (0 = random)")));
  lblSerialCorrelation->setText(
      FigureText(statistics.SerialCorrelation, 6, QStringLiteral("(0 = random)")));
  pltEntropy->SetProfile(profile);
  show();
}

void TfrmStatistics::ShowHovered(int index) {
  if (index < 0) {
    lblPlotPoint->clear();
    return;
  }
  const TEntropyBlock& block = pltEntropy->Profile().Blocks[index];
  lblPlotPoint->setText(QStringLiteral("Offset %1 to %2: %3 bits per byte")
                            .arg(Grouped(block.Offset), Grouped(block.Offset + block.Length - 1),
                                 QString::number(block.Entropy, 'f', 3)));
}

void TfrmStatistics::btnSavePlotClick() {
  const QString path = services_.RunFileDialog(this, dlgSavePlot);
  if (path.isEmpty()) return;
  const QByteArray picture = pltEntropy->Picture(PictureFormatOf(path));
  try {
    WriteWholeFile(FileName(path), std::string_view(picture.constData(), picture.size()));
  } catch (const std::exception& error) {
    services_.ShowError(this, ErrorMessageText(error), ErrorReasonText(error));
  }
}

}  // namespace frekvia
