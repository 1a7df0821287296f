# Precompiled headers: the standard and Qt headers nearly every file of a
# target includes are parsed once per target instead of once per file.
# The model's set holds no widget header (the model links no Qt Widgets).
set(TARVO_PCH_MODEL
  <algorithm> <array> <cmath> <cstdint> <functional> <memory> <optional> <string> <vector>
  <QByteArray> <QColor> <QDir> <QFile> <QFileInfo> <QHash> <QImage> <QList> <QPainter>
  <QPoint> <QPointF> <QRect> <QRectF> <QString> <QStringList>)
set(TARVO_PCH_WIDGETS
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFrame> <QGridLayout>
  <QGroupBox> <QHBoxLayout> <QLabel> <QLineEdit> <QListWidget> <QPushButton>
  <QRadioButton> <QScrollBar> <QTimer> <QVBoxLayout> <QWidget>)
set(TARVO_PCH_TESTS <gtest/gtest.h> <QTest>)

# tarvo_precompile(target [WIDGETS] [TESTS]): the model's set, plus the
# widgets' and the tests' sets when asked.
function(tarvo_precompile target)
  cmake_parse_arguments(PCH "WIDGETS;TESTS" "" "" ${ARGN})
  set(headers ${TARVO_PCH_MODEL})
  if(PCH_WIDGETS)
    list(APPEND headers ${TARVO_PCH_WIDGETS})
  endif()
  if(PCH_TESTS)
    list(APPEND headers ${TARVO_PCH_TESTS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
