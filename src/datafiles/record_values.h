// The values of one record: a vector of floats that keeps up to `Inline`
// values inside itself and only longer runs on the heap. A long trend run
// holds hundreds of thousands of records of a few dozen values each; kept
// in place they need neither a heap block each nor its bookkeeping, which
// together cost about as much as the values themselves.
//
// It reads and writes like std::vector<float> (indexing, iteration, size,
// assign, resize, push_back) and turns into one where a std::vector<float>
// is asked for.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <new>
#include <stdexcept>
#include <vector>

namespace ztx {

template <std::size_t Inline>
class SmallFloatVector
{
    static_assert(Inline * sizeof(float) >= sizeof(float*), "the room in place also holds the heap pointer");

public:
    using value_type = float;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = float&;
    using const_reference = const float&;
    using pointer = float*;
    using const_pointer = const float*;
    using iterator = float*;
    using const_iterator = const float*;

    SmallFloatVector() = default;
    explicit SmallFloatVector(size_type n, float value = 0.0f) { assign(n, value); }
    SmallFloatVector(std::initializer_list<float> values) { assign(values.begin(), values.end()); }
    SmallFloatVector(const std::vector<float>& values) { assign(values.begin(), values.end()); }
    SmallFloatVector(const SmallFloatVector& other) { assign(other.begin(), other.end()); }
    SmallFloatVector(SmallFloatVector&& other) noexcept { take(other); }
    ~SmallFloatVector() { release(); }

    SmallFloatVector& operator=(const SmallFloatVector& other)
    {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }
    SmallFloatVector& operator=(SmallFloatVector&& other) noexcept
    {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    SmallFloatVector& operator=(std::initializer_list<float> values)
    {
        assign(values.begin(), values.end());
        return *this;
    }
    SmallFloatVector& operator=(const std::vector<float>& values)
    {
        assign(values.begin(), values.end());
        return *this;
    }

    operator std::vector<float>() const { return std::vector<float>(begin(), end()); }

    size_type size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_type capacity() const { return onHeap() ? capacity_ : Inline; }
    // The values the heap holds for it (none while they are in place).
    size_type heapCapacity() const { return onHeap() ? capacity_ : 0; }
    static constexpr size_type max_size() { return UINT32_MAX; }

    float* data() { return onHeap() ? heap() : local_; }
    const float* data() const { return onHeap() ? heap() : local_; }
    float& operator[](size_type i) { return data()[i]; }
    const float& operator[](size_type i) const { return data()[i]; }
    float& at(size_type i)
    {
        if (i >= size_)
            throw std::out_of_range("SmallFloatVector::at");
        return data()[i];
    }
    const float& at(size_type i) const
    {
        if (i >= size_)
            throw std::out_of_range("SmallFloatVector::at");
        return data()[i];
    }
    float& front() { return data()[0]; }
    const float& front() const { return data()[0]; }
    float& back() { return data()[size_ - 1]; }
    const float& back() const { return data()[size_ - 1]; }

    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    void clear() { size_ = 0; }
    // Room for n values; a heap block is exactly as large as asked.
    void reserve(size_type n)
    {
        if (n <= capacity())
            return;
        grow(n);
    }
    void shrink_to_fit()
    {
        if (!onHeap() || capacity_ == size_)
            return;
        float* old = heap();
        if (size_ <= Inline) {
            std::copy(old, old + size_, local_);
            capacity_ = 0;
        } else {
            float* fresh = new float[size_];
            std::copy(old, old + size_, fresh);
            setHeap(fresh);
            capacity_ = std::uint32_t(size_);
        }
        delete[] old;
    }
    void resize(size_type n, float value = 0.0f)
    {
        reserve(n);
        if (n > size_)
            std::fill(data() + size_, data() + n, value);
        size_ = std::uint32_t(n);
    }
    void assign(size_type n, float value)
    {
        if (n > capacity())
            replaceStorage(n);
        std::fill(data(), data() + n, value);
        size_ = std::uint32_t(n);
    }
    template <typename It, typename = typename std::iterator_traits<It>::iterator_category>
    void assign(It first, It last)
    {
        const auto n = size_type(std::distance(first, last));
        if (n > capacity()) {
            // The source may be these very values: copy before letting go.
            float* fresh = new float[n];
            std::copy(first, last, fresh);
            release();
            setHeap(fresh);
            capacity_ = std::uint32_t(n);
        } else {
            std::copy(first, last, data());
        }
        size_ = std::uint32_t(n);
    }
    void assign(std::initializer_list<float> values) { assign(values.begin(), values.end()); }
    void push_back(float value)
    {
        if (size_ == capacity())
            grow(std::max<size_type>(2 * capacity(), Inline));
        data()[size_++] = value;
    }
    void pop_back() { --size_; }
    void swap(SmallFloatVector& other) noexcept
    {
        SmallFloatVector keep(std::move(other));
        other = std::move(*this);
        *this = std::move(keep);
    }

    friend bool operator==(const SmallFloatVector& a, const SmallFloatVector& b)
    {
        return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator==(const SmallFloatVector& a, const std::vector<float>& b)
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    bool onHeap() const { return capacity_ > 0; }
    float* heap() const
    {
        float* p = nullptr;
        std::memcpy(&p, local_, sizeof p);
        return p;
    }
    void setHeap(float* p) { std::memcpy(local_, &p, sizeof p); }
    void release()
    {
        if (onHeap())
            delete[] heap();
        capacity_ = 0;
    }
    // Fresh storage for n values; what was there is not kept.
    void replaceStorage(size_type n)
    {
        float* fresh = new float[n];
        release();
        setHeap(fresh);
        capacity_ = std::uint32_t(n);
    }
    void grow(size_type n)
    {
        float* fresh = new float[n];
        std::copy(begin(), end(), fresh);
        release();
        setHeap(fresh);
        capacity_ = std::uint32_t(n);
    }
    void take(SmallFloatVector& other) noexcept
    {
        size_ = other.size_;
        capacity_ = other.capacity_;
        std::memcpy(local_, other.local_, sizeof local_);
        other.size_ = 0;
        other.capacity_ = 0;
    }

    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0; // 0: the values are in place
    float local_[Inline];
};

} // namespace ztx
