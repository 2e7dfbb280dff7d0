// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The statistics window: the figures of a randomness test for the counted
// file and its entropy along the file.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <string>

#include "ByteStatistics.h"
#include "WindowServices.h"

class QGridLayout;
class QLabel;
class QPushButton;

namespace frekvia {

class TEntropyPlot;

class TfrmStatistics : public QWidget {
  Q_OBJECT
 public:
  // Dialogs and errors go through services, which must outlive the window.
  explicit TfrmStatistics(IWindowServices& services, QWidget* parent = nullptr);

  // Shows the figures and the plot of the file; the window comes up if it is hidden.
  void Show(const TByteStatistics& statistics, const TEntropyProfile& profile,
            const std::string& fileName);

  void btnSavePlotClick();

 private:
  void FormCreate();
  QLabel* AddFigure(const char* name, const QString& caption);
  void ShowHovered(int index);

  IWindowServices& services_;
  QGridLayout* figures_ = nullptr;

  QLabel* lblSize;
  // lblEntropy, lblCompression, lblChiSquare, lblChiSquareP, lblMean,
  // lblMonteCarloPi, lblMonteCarloError, lblSerialCorrelation: the figures
  // of the report, in its order.
  std::array<QLabel*, 8> lblFigures{};
  TEntropyPlot* pltEntropy;
  QLabel* lblPlotPoint;
  QPushButton* btnSavePlot;
};

}  // namespace frekvia
