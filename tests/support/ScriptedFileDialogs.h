#pragma once
// A stand-in for the file dialogs that answers each question with the next queued answer (cancel when none is left)
// and records what was asked. It installs itself as the tool's dialogs while it lives; what the answers mean is left to
// the tests.

#include "platform/gui/FileDialogs.h"

#include <QString>

#include <deque>
#include <vector>

namespace zq::test {

class ScriptedFileDialogs : public platform::FileDialogs {
public:
    struct Question {
        bool save = false;
        QString folder;
        QString filter;
        QString defaultSuffix;
    };

    ScriptedFileDialogs() { platform::setFileDialogsForTesting(this); }
    ~ScriptedFileDialogs() override { platform::setFileDialogsForTesting(nullptr); }
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    // The answer to the next question; an empty path is a cancel.
    void Answer(const QString& path) { answers_.push_back(path); }
    const std::vector<Question>& questions() const { return questions_; }

    QString getOpenFileName(QWidget*, const QString&, const QString& folder, const QString& filter,
                            const QString& defaultSuffix) override
    {
        return Next({false, folder, filter, defaultSuffix});
    }
    QString getSaveFileName(QWidget*, const QString&, const QString& folder, const QString& filter,
                            const QString& defaultSuffix) override
    {
        return Next({true, folder, filter, defaultSuffix});
    }

private:
    QString Next(Question question)
    {
        questions_.push_back(std::move(question));
        if (answers_.empty())
            return QString();
        QString answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    std::deque<QString> answers_;
    std::vector<Question> questions_;
};

} // namespace zq::test
