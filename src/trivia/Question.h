// One record of the question bank: the question, an optional picture, its options and the
// right answer (one of the options when letter case is ignored).
#pragma once

#include <string>
#include <vector>

namespace fairo {

struct Question {
    std::string QuestionText;
    // Resource name of a PNG ("TriviaQuestionsDB/Images/flag_japan"); empty: no picture.
    std::string QuestionImage;
    std::vector<std::string> Options = std::vector<std::string>(4);
    std::string CorrectAnswer;
};

}  // namespace fairo
