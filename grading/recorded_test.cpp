#include "grading/recorded_test.h"

#include <nlohmann/json.hpp>

namespace zanto {

ExerciseTest recordedTest(const RecordedRun &run, const std::string &name, double points)
{
    ExerciseTest test;
    test.name = name;
    test.points = points;
    test.inputs = run.inputs;
    test.expect.halted = run.halted;
    test.expect.outputs = run.outputs;
    test.expect.acc = run.acc;
    test.expect.carry = run.carry;
    test.expect.z = run.z;
    return test;
}

ExerciseWithTest exerciseWithTest(std::string_view json, const std::string &fileName,
                                  const ExerciseTest &test)
{
    ExerciseWithTest result;
    const ExerciseRead before = parseExercise(json, fileName);
    if (!before.exercise) {
        result.error = before.error;
        return result;
    }
    using Ordered = nlohmann::ordered_json;
    Ordered root = Ordered::parse(json.begin(), json.end(), nullptr, false);
    if (!root.is_object() || !root.contains("tests") || !root["tests"].is_array()) {
        result.error = fileName + ": key tests: must be a list";
        return result;
    }
    Ordered entry;
    entry["name"] = test.name;
    entry["points"] = test.points;
    if (!test.inputs.empty())
        entry["inputs"] = test.inputs;
    Ordered expect;
    if (test.expect.halted)
        expect["halted"] = *test.expect.halted;
    if (test.expect.outputs)
        expect["outputs"] = *test.expect.outputs;
    if (test.expect.acc)
        expect["acc"] = *test.expect.acc;
    if (test.expect.carry)
        expect["carry"] = *test.expect.carry;
    if (test.expect.z)
        expect["z"] = *test.expect.z;
    entry["expect"] = expect;
    root["tests"].push_back(entry);
    // Every text was read as UTF-8; replacing what is not keeps a dump from ever throwing.
    result.json = root.dump(4, ' ', false, Ordered::error_handler_t::replace) + "\n";
    // What is written must read back as an exercise: a name taken twice is refused here.
    const ExerciseRead after = parseExercise(result.json, fileName);
    if (!after.exercise) {
        result.error = after.error;
        result.json.clear();
    }
    return result;
}

} // namespace zanto
