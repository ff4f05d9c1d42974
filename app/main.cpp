#include <QApplication>

#include "app/app_context.h"
#include "app/tform1.h"
#include "app/tform2.h"
#include "app/widget_operator.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kelvra"));

  AppContext context;
  SystemClock clock;
  WidgetOperator op;
  context.Now = &clock;
  context.Op = &op;

  TForm1 form1(context);
  op.setWindow(&form1);
  TForm2 form2(&form1);
  form1.setDialogs(&form2, nullptr);
  form1.show();
  return app.exec();
}
