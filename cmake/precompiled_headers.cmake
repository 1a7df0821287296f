# Precompiled headers: the standard and Qt headers nearly every file of a
# target includes are parsed once per target instead of once per file.
# With debug information each set is 180-270 MB, which every file that uses
# it maps. Where the compiler can map it in place that is cheap and a clean
# build takes about a third less CPU; where it has to read the file whole
# each time (seen as high system time) they cost more than they save:
# configure with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON there.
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
