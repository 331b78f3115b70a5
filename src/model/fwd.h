#pragma once

#include "base/ref.h"

#include <cstdint>
#include <vector>

/// The value objects by name, and their lists, for headers that only hold or pass them.
namespace qb {

using Id = std::uint32_t;

class AbstractGroup;
class Account;
class ArrowItemVO;
class BoxObject;
class Comment;
class Company;
class CompanyEntity;
class Conversation;
class DrawingObject;
class DropboxObject;
class File;
class Message;
class Note;
class Place;
class Project;
class StubTask;
class Subtask;
class Task;
class User;

using Accounts = std::vector<Ref<Account>>;
using Comments = std::vector<Ref<Comment>>;
using Companies = std::vector<Ref<Company>>;
using Conversations = std::vector<Ref<Conversation>>;
using Messages = std::vector<Ref<Message>>;
using Projects = std::vector<Ref<Project>>;
using Strokes = std::vector<Ref<DrawingObject>>;
using Subtasks = std::vector<Ref<Subtask>>;
using Tasks = std::vector<Ref<Task>>;
using Users = std::vector<Ref<User>>;

} // namespace qb
