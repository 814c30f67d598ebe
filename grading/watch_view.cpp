#include "grading/watch_view.h"

#include "grading/grade_report.h"

namespace zanto {

std::string watchNoteText(const WatchedTest &w, const std::string &device)
{
    const std::string phases =
        fill(translate("Exercise", "%1 フェーズ"), {std::to_string(w.phases())});
    switch (w.state()) {
    case WatchedTest::State::Running:
        if (w.atDifference())
            return fill(translate("Exercise", "フェーズ %1 まで実行して止めました．"
                                              "次のフェーズ %2 (F3) が最初の違いです"),
                        {std::to_string(w.phases() - 1), std::to_string(w.phases())});
        return fill(translate("Exercise", "実行中 (%1)"), {phases});
    case WatchedTest::State::Met:
    case WatchedTest::State::NotMet:
        if (w.judgesDeviceOnly())
            return fill(translate("Exercise", "終わりました (%1)．装置の様子は %2 で見てください"),
                        {phases, device});
        if (w.state() == WatchedTest::State::Met)
            return fill(translate("Exercise", "この実行は期待どおりです (%1)"), {phases});
        return translate("Exercise", "この実行は期待と違います: ") + w.verdict().found;
    case WatchedTest::State::Ended:
        return translate("Exercise", "リセットで見るのを終えました");
    }
    return {};
}

std::string watchPreparedText(const ExerciseTest &test, const WatchedTest &watch)
{
    std::string text = fill(translate("Exercise", "「%1」を用意しました．F3 で 1 フェーズずつ，"
                                                  "F2 で自動，F7 で 1 フェーズ戻ります．"),
                            {test.name});
    if (watch.playsPad())
        text += translate("Exercise", "パッドのキーは，プログラムが読むときに入力ポートに出ます．"
                                      "出力ポートがパッドの表示です．");
    return text;
}

TestDetailTexts testDetailTexts(const ExerciseTest &test, const TestResult *result)
{
    TestDetailTexts texts;
    texts.heading = fill(translate("Exercise", "%1 (%2 点)"), {test.name, scoreText(test.points)});
    if (!result) {
        texts.lines.push_back(translate("Exercise", "まだ採点していません．"));
        return texts;
    }
    if (!result->error.empty()) {
        texts.lines.push_back(result->error);
        return texts;
    }
    texts.lines.push_back(result->passed ? translate("Exercise", "合格")
                                         : translate("Exercise", "不合格"));
    texts.lines.push_back(fill(translate("Exercise", "期待: %1"), {result->expected}));
    texts.lines.push_back(fill(translate("Exercise", "結果: %1"), {result->found}));
    if (test.pad && test.expect.display)
        texts.lines.push_back(
            fill(translate("Exercise", "パッドの表示　期待 %1　結果 %2"),
                 {byteText(*test.expect.display), byteText(result->padDisplay.value_or(0))}));
    return texts;
}

std::string watchDetailLine(const std::string &note)
{
    return fill(translate("Exercise", "この実行: %1"), {note});
}

} // namespace zanto
