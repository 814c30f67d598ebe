#include "grading/student_copy.h"

#include "grading/exercise.h"

#include <nlohmann/json.hpp>

namespace zanto {

namespace {

// A generated test the students may see, written out as a test of its own.
nlohmann::ordered_json testJson(const ExerciseTest &test)
{
    nlohmann::ordered_json json;
    json["name"] = test.name;
    json["points"] = test.points;
    json["inputs"] = test.inputs;
    nlohmann::ordered_json expect;
    if (test.expect.halted)
        expect["halted"] = *test.expect.halted;
    expect["outputs"] = *test.expect.outputs;
    json["expect"] = expect;
    return json;
}

} // namespace

StudentCopy makeStudentCopy(std::string_view teacherJson, const std::string &fileName)
{
    return makeStudentCopy(teacherJson, fileName, parseExercise(teacherJson, fileName));
}

StudentCopy makeStudentCopy(std::string_view teacherJson, const std::string &fileName,
                            const ExerciseRead &read)
{
    StudentCopy copy;
    if (!read.exercise) {
        copy.error = read.error;
        return copy;
    }
    if (read.exercise->studentCopy) {
        copy.error = fileName + ": key student_copy: this is already a students' copy";
        return copy;
    }
    // Ordered, so that the copy keeps the teacher's order of keys; the file was checked above.
    using Ordered = nlohmann::ordered_json;
    Ordered root = Ordered::parse(teacherJson.begin(), teacherJson.end(), nullptr, false);
    HiddenTests hidden;
    Ordered visible = Ordered::array();
    const std::vector<ExerciseTest> &tests = read.exercise->tests;
    // The file's own tests first, in its order, then the generated ones.
    for (std::size_t i = 0; i < tests.size(); ++i) {
        if (tests[i].hidden) {
            ++hidden.count;
            hidden.points += tests[i].points;
        } else if (tests[i].generated) {
            visible.push_back(testJson(tests[i]));
        } else {
            visible.push_back(root["tests"][i]);
        }
    }
    Ordered result = Ordered::object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        // The reference solution and the generation stay with the teacher.
        if (it.key() == "reference" || it.key() == "generate")
            continue;
        if (it.key() == "tests") {
            // Whole points stay whole numbers in the file ("4", not "4.0").
            Ordered points = hidden.points;
            if (hidden.points == static_cast<double>(static_cast<long long>(hidden.points)))
                points = static_cast<long long>(hidden.points);
            result["student_copy"] = {{"hidden_tests", hidden.count}, {"hidden_points", points}};
            result["tests"] = visible;
        } else {
            result[it.key()] = it.value();
        }
    }
    // Every text was read as UTF-8; replacing what is not keeps a dump from ever throwing.
    copy.json = result.dump(4, ' ', false, Ordered::error_handler_t::replace) + "\n";
    return copy;
}

} // namespace zanto
