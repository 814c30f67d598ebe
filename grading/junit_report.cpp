#include "grading/junit_report.h"

#include "grading/grade_report.h"

#include <QString>
#include <QXmlStreamWriter>

namespace zanto {

std::string junitXml(const std::string &title, const std::vector<SubmissionResult> &results)
{
    auto q = [](const std::string &text) { return QString::fromStdString(text); };
    int tests = 0, failures = 0, errors = 0;
    for (const SubmissionResult &result : results)
        for (const TestResult &test : result.tests) {
            ++tests;
            failures += !test.passed && test.error.empty();
            errors += !test.error.empty();
        }

    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("testsuites"));
    xml.writeAttribute(QStringLiteral("name"), q(title));
    xml.writeAttribute(QStringLiteral("tests"), QString::number(tests));
    xml.writeAttribute(QStringLiteral("failures"), QString::number(failures));
    xml.writeAttribute(QStringLiteral("errors"), QString::number(errors));
    for (const SubmissionResult &result : results) {
        int suiteFailures = 0, suiteErrors = 0;
        for (const TestResult &test : result.tests) {
            suiteFailures += !test.passed && test.error.empty();
            suiteErrors += !test.error.empty();
        }
        xml.writeStartElement(QStringLiteral("testsuite"));
        xml.writeAttribute(QStringLiteral("name"), q(result.file));
        xml.writeAttribute(QStringLiteral("tests"), QString::number(result.tests.size()));
        xml.writeAttribute(QStringLiteral("failures"), QString::number(suiteFailures));
        xml.writeAttribute(QStringLiteral("errors"), QString::number(suiteErrors));
        for (const TestResult &test : result.tests) {
            xml.writeStartElement(QStringLiteral("testcase"));
            xml.writeAttribute(QStringLiteral("classname"), q(result.file));
            xml.writeAttribute(QStringLiteral("name"), q(test.name));
            if (!test.error.empty()) {
                xml.writeStartElement(QStringLiteral("error"));
                xml.writeAttribute(QStringLiteral("message"), q(errorSummary(test.error)));
                xml.writeCharacters(q(test.error));
                xml.writeEndElement();
            } else if (!test.passed) {
                xml.writeStartElement(QStringLiteral("failure"));
                xml.writeAttribute(QStringLiteral("message"), q("expected " + test.expected));
                xml.writeCharacters(q(testOutput(test)));
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes.toStdString();
}

} // namespace zanto
