// Tour "recipe-kind": a Scan window takes the Trend recipe "Trend 1-20"
// through its Recipe dialog (a click on the recipe's row, then Select),
// then "T" on its Recipe bar; at once and at its run's start and stop the
// window shows the picture of its new kind, nothing of the scan's.
#include "tour.h"
#include "tour_program.h"
#include "tour_steps.h"

#include "frames/command_ids.h"
#include "frames/gui/child_frame.h"
#include "measure/pendrix_doc.h"
#include "recipes/gui/recipe_openers.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace tour {

using ztx::CChildFrame;

namespace {

constexpr int kTrendRecipe = 61;
constexpr int kTrendKind = 2;

// A check that the window shows the full draw of its kind, with pictures.
void showsItsKind(Tour& t, const QString& when, const QString& picture)
{
    auto why = std::make_shared<QString>();
    t.now(QStringLiteral("picture"), [&t, picture] { t.savePicture(sensorWindow(1), picture); });
    t.check(
        QStringLiteral("%1 the window shows the Trend picture of its recipe").arg(when),
        [&t, picture, why] { return showsItsFullDraw(t, sensorWindow(1), picture, why.get()); }, [why] { return *why; });
}

} // namespace

void buildRecipeKindTour(Tour& t)
{
    waitForSensors(t, {1});
    t.check(
        QStringLiteral("the window starts as a Scan window"),
        [] { return liveDocument(1)->measureMode == 1; },
        [] { return QStringLiteral("its kind is %1").arg(liveDocument(1)->measureMode); });
    chooseRecipe(t, 1, kTrendRecipe);
    t.waitFor(
        QStringLiteral("the window takes the Trend recipe"),
        [] { return modalWindow() == nullptr && liveDocument(1)->recipeNo == kTrendRecipe; }, 20000,
        [] {
            return QStringLiteral("recipe %1, kind %2").arg(liveDocument(1)->recipeNo).arg(liveDocument(1)->measureMode);
        });
    t.check(
        QStringLiteral("the window is a Trend window"), [] { return liveDocument(1)->measureMode == kTrendKind; },
        [] { return QStringLiteral("its kind is %1").arg(liveDocument(1)->measureMode); });
    showsItsKind(t, QStringLiteral("after the Recipe dialog"), QStringLiteral("01-after-recipe-dialog"));

    // The recipe's download to the sensor may still be going on: a user
    // waits until the button can be pressed.
    t.waitFor(
        QStringLiteral("\"T\" can be pressed"),
        [] {
            QAction* trend = sensorWindow(1)->barAction(ztx::ID_RECIPE_TREND);
            return trend != nullptr && trend->isEnabled();
        },
        20000, [] { return QStringLiteral("\"T\" stayed disabled"); });
    t.act(QStringLiteral("\"T\" of the Recipe bar"), [&t] {
        QAction* trend = sensorWindow(1)->barAction(ztx::ID_RECIPE_TREND);
        if (trend == nullptr || !trend->isEnabled())
            t.record(false, QStringLiteral("\"T\" is enabled"));
        else
            trend->trigger();
    });
    t.waitFor(
        QStringLiteral("the Trend recipe stays after \"T\""),
        [] { return liveDocument(1)->recipeNo == kTrendRecipe && liveDocument(1)->measureMode == kTrendKind; }, 20000,
        [] { return QStringLiteral("recipe %1").arg(liveDocument(1)->recipeNo); });
    t.pause(QStringLiteral("the replies of the recipe download"), 2000);
    showsItsKind(t, QStringLiteral("after \"T\""), QStringLiteral("02-after-T"));

    t.act(QStringLiteral("FIL"), [] { clickButton(sensorWindow(1), kFilButton); });
    t.waitFor(
        QStringLiteral("MES enabled"),
        [] { return windowButton(sensorWindow(1), kMesButton) != nullptr && windowButton(sensorWindow(1), kMesButton)->isEnabled(); },
        30000);
    t.act(QStringLiteral("MES"), [] { clickButton(sensorWindow(1), kMesButton); });
    t.waitFor(QStringLiteral("the run starts with its first record"),
              [] { return liveDocument(1)->Measuring != 0 && liveDocument(1)->RecordCount() >= 1; }, 30000);
    showsItsKind(t, QStringLiteral("at the run's start"), QStringLiteral("03-run-start"));
    t.waitFor(QStringLiteral("five records"), [] { return liveDocument(1)->RecordCount() >= 5; }, 60000);
    showsItsKind(t, QStringLiteral("while measuring"), QStringLiteral("04-measuring"));
    t.act(QStringLiteral("MES stops the run"), [] { clickButton(sensorWindow(1), kMesButton); });
    t.waitFor(QStringLiteral("the run stops"), [] { return liveDocument(1)->Measuring == 0; }, 30000);
    t.pause(QStringLiteral("the stop's replies"), 1000);
    showsItsKind(t, QStringLiteral("after the run's stop"), QStringLiteral("05-run-stop"));
    closeTour(t, {1});
}

} // namespace tour
